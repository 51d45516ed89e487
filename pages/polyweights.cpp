#include "pages/polyweights.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "core/figure.h"
#include "core/legends.h"
#include "core/text.h"
#include "pages/widgets.h"
#include "steps/trend.h"

namespace {

// The number in a box, or nothing for an empty box or a text such as a lone point.
std::optional<Real> BoxValue(const NumberField* box) {
  return ParseReal(box->text().trimmed().toStdString());
}

}  // namespace

TFpolyweights::TFpolyweights(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "WEIGHTED LEAST-SQUARES POLYNOMIAL REGRESSION", parent),
      degree_(wb.PolyParas.PolyDegree) {
  MakeTitle("WEIGHTED LEAST-SQUARES POLYNOMIAL REGRESSION");
  MakeText({"The fitted polynomial should pass through the midst of the points at",
            "both ends of the sample, so that the periodic extension of the",
            "detrended data has no radical disjunctions. Therefore the maximum",
            "weights are at the ends. The minimum weight is unity by default.",
            "Choose a U-shaped profile with a middle segment at the minimum",
            "weight, and specify the percentage of the data in that segment."},
           60, 70);

  GroupWeights = new QGroupBox("Weighting Functions", this);
  GroupWeights->setGeometry(60, 250, 380, 200);
  RadioBtnUniformWgts = new QRadioButton("Uniform Function", GroupWeights);
  RadioBtnUniformWgts->setGeometry(20, 36, 340, 30);
  RadioBtnCosineWgts = new QRadioButton("Cosine Bell Function", GroupWeights);
  RadioBtnCosineWgts->setGeometry(20, 74, 340, 30);
  RadioBtnQuadraticWgts = new QRadioButton("Quadratic Function", GroupWeights);
  RadioBtnQuadraticWgts->setGeometry(20, 112, 340, 30);
  RadioBtnCastleWeights = new QRadioButton("Crenellated Function", GroupWeights);
  RadioBtnCastleWeights->setGeometry(20, 150, 340, 30);

  MakeLabel("Minimum Weight", 480, 270, 220);
  EdtMinWgt = new NumberField(wb.host, NumberField::DigitsAndPoint,
                              "Enter a real value not less than 1.0", this);
  EdtMinWgt->setGeometry(720, 266, 120, 34);
  MakeLabel("Maximum Weight", 480, 330, 220);
  EdtMaxWgt = new NumberField(wb.host, NumberField::DigitsAndPoint,
                              "Enter a real value not less than one", this);
  EdtMaxWgt->setGeometry(720, 326, 120, 34);
  MakeText({"Middle Segment", "(percent)"}, 480, 380);
  EdtMidSegment = new NumberField(wb.host, NumberField::DigitsAndPoint,
                                  "Enter a pecentage value in the range (0, 80)", this);
  EdtMidSegment->setGeometry(720, 386, 120, 34);

  BtnRETURN = MakeButton("&RETURN", 40, 610);
  BtnCONTINUE = MakeButton("&CONTINUE", 760, 610);

  connect(EdtMinWgt, &QLineEdit::textChanged, this, Guarded(&TFpolyweights::EdtMinWgtChange));
  connect(EdtMaxWgt, &QLineEdit::textChanged, this, Guarded(&TFpolyweights::EdtMaxWgtChange));
  connect(EdtMidSegment, &QLineEdit::textChanged, this,
          Guarded(&TFpolyweights::EdtMidSegmentChange));
  connect(RadioBtnUniformWgts, &QRadioButton::clicked, this,
          Guarded(&TFpolyweights::RadioBtnUniformWgtsClick));
  connect(RadioBtnCosineWgts, &QRadioButton::clicked, this,
          Guarded(&TFpolyweights::RadioBtnCosineWgtsClick));
  connect(RadioBtnQuadraticWgts, &QRadioButton::clicked, this,
          Guarded(&TFpolyweights::RadioBtnQuadraticWgtsClick));
  connect(RadioBtnCastleWeights, &QRadioButton::clicked, this,
          Guarded(&TFpolyweights::RadioBtnCastleWeightsClick));
  connect(BtnCONTINUE, &QPushButton::clicked, this, Guarded(&TFpolyweights::BtnCONTINUEClick));
  connect(BtnRETURN, &QPushButton::clicked, this, Guarded(&TFpolyweights::BtnRETURNClick));
}

void TFpolyweights::FormActivate() {
  MinWgt = MaxWgt = MidRange = Unset;
  MinSpecified = MaxSpecified = MidSpecified = false;
  EdtMinWgt->clear();
  EdtMaxWgt->clear();
  EdtMidSegment->clear();
}

// A text that does not convert (a lone point on the way to ".5") stores nothing.
void TFpolyweights::EdtMinWgtChange() {
  const auto value = BoxValue(EdtMinWgt);
  if (!value) return;
  if (Proceed(wb_.host, CheckMinimumWeight(*value))) {
    MinWgt = *value;
    MinSpecified = true;
  } else {
    EdtMinWgt->clear();
  }
}

void TFpolyweights::EdtMaxWgtChange() {
  const auto value = BoxValue(EdtMaxWgt);
  if (!value) return;
  if (Proceed(wb_.host, CheckMaximumWeight(*value))) {
    MaxWgt = *value;
    MaxSpecified = true;
  } else {
    EdtMaxWgt->clear();
  }
}

void TFpolyweights::EdtMidSegmentChange() {
  const auto value = BoxValue(EdtMidSegment);
  if (!value) return;
  if (Proceed(wb_.host, CheckMiddleSegment(*value))) {
    MidRange = *value;
    MidSpecified = true;
  } else {
    EdtMidSegment->clear();
  }
}

void TFpolyweights::Fill(const char* min, const char* max, const char* middle, Scheme scheme) {
  // The change handlers take the texts; the values are set here as well for a box that
  // already showed the same text.
  EdtMinWgt->setText(min);
  MinWgt = *BoxValue(EdtMinWgt);
  MinSpecified = true;
  if (*max) {
    EdtMaxWgt->setText(max);
    MaxWgt = *BoxValue(EdtMaxWgt);
    MaxSpecified = true;
  } else {
    EdtMaxWgt->clear();
    MaxWgt = Unset;
    MaxSpecified = false;
  }
  EdtMidSegment->setText(middle);
  MidRange = *BoxValue(EdtMidSegment);
  MidSpecified = true;
  scheme_ = scheme;
}

void TFpolyweights::RadioBtnUniformWgtsClick() { Fill("1.0", "1.0", "0.0", ConstantWgts); }
void TFpolyweights::RadioBtnCosineWgtsClick() { Fill("1.0", "", "0.0", CosineWgts); }
void TFpolyweights::RadioBtnQuadraticWgtsClick() { Fill("1.0", "", "0.0", QuadWgts); }
void TFpolyweights::RadioBtnCastleWeightsClick() { Fill("1.0", "", "50.0", CastleWgts); }

bool TFpolyweights::SettingsHold() {
  // A box whose text is no number counts as not specified.
  const auto given = [](const NumberField* box, bool specified) {
    return specified && (box->text().trimmed().isEmpty() || BoxValue(box));
  };
  bool min = given(EdtMinWgt, MinSpecified) && MinWgt != Unset;
  bool max = given(EdtMaxWgt, MaxSpecified) && MaxWgt != Unset;
  bool mid = given(EdtMidSegment, MidSpecified) && MidRange != Unset;
  if (!min) wb_.host.Message("You have yet to specify the mimimum weight");
  if (!max) wb_.host.Message("You have yet to specify the maximum weight");
  if (!mid) wb_.host.Message("You have yet to specify the pecdntage of a middle segment");
  if (scheme_ == ConstantWgts && (MinWgt != MaxWgt || MinWgt != 1)) {
    wb_.host.Message(
        "The uniform weights are unity over the entire range, and there is no middle segment");
    Fill("1.0", "1.0", "0.0", ConstantWgts);
    min = max = mid = true;
  }
  bool holds = scheme_ != NoScheme && min && max && mid;
  if (min && max && !Proceed(wb_.host, CheckWeightRange(MinWgt, MaxWgt))) holds = false;
  return holds;
}

void TFpolyweights::BtnCONTINUEClick() {
  if (!SettingsHold()) {
    wb_.host.Message("The specificaton is in error. Please check it.");
    return;
  }
  PolynomialSettings settings;
  settings.Degree = degree_;
  settings.Weights = scheme_ == ConstantWgts ? WeightFunction::Uniform
                     : scheme_ == CosineWgts ? WeightFunction::CosineBell
                     : scheme_ == QuadWgts   ? WeightFunction::Quadratic
                                             : WeightFunction::Crenellated;
  settings.MinWeight = MinWgt;
  settings.MaxWeight = MaxWgt;
  settings.MiddlePercent = MidRange;
  if (scheme_ != ConstantWgts) {
    LongVector weights;
    RBox box;
    if (!Proceed(wb_.host, PolynomialWeightsOf(wb_, settings, weights, box))) return;
    ShowFigure(wb_, PolynomialWeights(), DataGraph, box, weights);
  }
  if (!Proceed(wb_.host, FitPolynomialTrend(wb_, settings))) return;
  fitted_ = true;
  ShowPolynomialTrend(wb_);
}
