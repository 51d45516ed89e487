// Recipes: a run of operations written as text, one step a line, that kestran saves from a walk
// through its pages and `kestran --batch` replays on many files.
//
//   # kestran recipe 1
//   read frequency=monthly start=1971-01
//   hodrick-prescott lambda=1600      # a comment
//   stopband profile=sigmoid power=3
//   save adjusted
//
// The first line names the format. Every later line is blank, a comment, or a keyword followed
// by its word (save COMPONENT, figure KIND) and key=value settings; a value holding blanks is
// written in double quotes. The whole recipe is checked before any file is read: keywords,
// keys, values and their ranges, and the order of the steps.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/status.h"
#include "core/types.h"
#include "steps/namespace.h"

namespace sa::steps {

inline constexpr std::string_view RecipeHeader = "# kestran recipe 1";

// The longest recipe read, and the longest line in it.
inline constexpr std::size_t LargestRecipe = 1u << 20;
inline constexpr std::size_t LongestRecipeLine = 4096;

struct RecipeStep {
  LongInt Line = 0;     // in the recipe's text, from 1
  std::string Keyword;  // "read", "butterworth", ...
  std::string Word;     // the component of save, the kind of figure; empty for the others
  std::vector<std::pair<std::string, std::string>> Settings;  // as written, checked

  // The value written for key, or the key's default.
  std::string Text(std::string_view key) const;
  bool Has(std::string_view key) const;
  Real Number(std::string_view key) const;
  LongInt Integer(std::string_view key) const;
  // A list of numbers written a,b,c (a single number is a list of one).
  std::vector<Real> Numbers(std::string_view key) const;
  // Groups of numbers written a,b,c/d,e,f (one group when there is no '/').
  std::vector<std::vector<Real>> Groups(std::string_view key) const;
};

struct Recipe {
  std::vector<RecipeStep> Steps;
};

// Reads and checks a recipe. A refusal's sentence begins "line N: " and says what is wrong;
// recipe is then left empty.
Status ParseRecipe(std::string_view text, Recipe& recipe);

// One step as a line of a recipe: keyword, word, then the settings in the order given, a
// value with blanks, quotes or '#' written in quotes.
std::string StepLine(const RecipeStep& step);
// A whole recipe: the header, then a line a step.
std::string RecipeText(const std::vector<std::string>& stepLines);

// A step made from its keyword, word and settings (for recording a walk).
RecipeStep MakeStep(std::string keyword, std::string word = {},
                    std::vector<std::pair<std::string, std::string>> settings = {});

// Every keyword, in the order the manual lists them (for help texts and tests).
std::vector<std::string> RecipeKeywords();

}  // namespace sa::steps
