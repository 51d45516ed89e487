/*
 * Builds the get-data menu by handing GetDataMenu a set of step callbacks, each of which opens a
 * page on the navigator with this page as parent. Reading the data is guarded: without page
 * parameters the user is told and the page closes, and when the file is not read no page opens.
 */
#include "pages/getdata.h"

#include "pages/datatransforms.h"
#include "pages/deletedata.h"
#include "pages/polyregress.h"
#include "pages/readdata.h"
#include "pages/segmentation.h"
#include "steps/data.h"
#include "steps/menus.h"
#include "pages/namespace.h"

namespace sa::pages {

TFgetdata::TFgetdata(Workbench& wb, Navigator& nav, QWidget* parent)
    : MenuPage(wb, nav, "Get the Data", parent) {
  GetDataSteps steps;
  steps.readTheData = [this] { return ReadTheData(); };
  steps.transformData = [this] { return OpenPage<TFdatatransforms>(); };
  steps.segmentData = [this] { return OpenPage<TFsegmentation>(); };
  steps.discardData = [this] { return OpenPage<TFdeletedata>(); };
  steps.polynomialRegression = [this] { return OpenPage<TFpolyregress>(); };
  ShowTable(GetDataMenu(wb, steps));
}

template <class P>
Status TFgetdata::OpenPage() {
  // The page is built here with this page as parent and handed to the navigator; Ok is returned
  // whatever happens there.
  P page(wb_, nav_, this);
  nav_.Open(page);
  return Status::Ok();
}

Status TFgetdata::ReadTheData() {
  if (wb_.NoPageParameters) {
    wb_.host.Message(
        "There are no page parameters. These are required before the data can be read");
    ClosePage();
    return Status::Ok();
  }
  if (!ReadDataFile(wb_)) return Status::Ok();
  TFreaddata page(wb_, nav_, this);
  nav_.Open(page);
  return Status::Ok();
}

}  // namespace sa::pages
