// libFuzzer target for the recipe parser. Any text gives a recipe or a sentence that begins
// with its line number, never a crash; a recipe that is read writes back, step by step, to
// lines that read as the same steps.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "steps/recipe.h"

using namespace sa::steps;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Recipe recipe;
  const Status s = ParseRecipe(text, recipe);
  if (!s) {
    Check(s.Refusal().starts_with("line "));
    Check(recipe.Steps.empty());
    return 0;
  }
  Check(!recipe.Steps.empty());
  std::vector<std::string> lines;
  for (const RecipeStep& step : recipe.Steps) lines.push_back(StepLine(step));
  Recipe again;
  const Status t = ParseRecipe(RecipeText(lines), again);
  Check(t.ok());
  Check(again.Steps.size() == recipe.Steps.size());
  for (std::size_t i = 0; i < recipe.Steps.size(); ++i) {
    Check(again.Steps[i].Keyword == recipe.Steps[i].Keyword);
    Check(again.Steps[i].Word == recipe.Steps[i].Word);
    Check(again.Steps[i].Settings == recipe.Steps[i].Settings);
  }
  return 0;
}
