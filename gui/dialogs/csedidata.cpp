#include "gui/dialogs/csedidata.h"

#include "model/model.h"

namespace telvo {

namespace {

// Size, fall velocity and I value of each row.
constexpr int kRowIds[CSedidata::NoRows + 1][3] = {
    {}, {1000, 1001, 1002}, {1003, 1004, 1005}, {1009, 1010, 1011}, {1012, 1013, 1014},
    {1015, 1016, 1017}, {1018, 1019, 1020}, {1021, 1022, 1023},
};

const char* const kRowLabels[CSedidata::NoRows + 1] = {nullptr, "1", "2", "3", "4", "5", "6", "7"};

// The sizes the M tables hold (size index below 20).
int MSizes() { return NoSizes < 19 ? NoSizes : 19; }

}  // namespace

// As the sediment sources choose: `timei` when it gave the inflow of the last
// computation, else the M data sets.
QString CSedidata::InflowUsed() {
  if (TimeiSedFlag > 0) return "The computation takes the sediment inflow from the sediment columns of timei.";
  QString groups;
  for (int g = 0; g <= 9 && NoM > 0; ++g) {
    QString sizes;
    for (int k = 1; k <= MSizes(); ++k)
      if (MIndex[g][k] >= 0)
        sizes += QString::asprintf("%ssize %d: %.7g", sizes.isEmpty() ? "" : ", ", k, MValue[g][k]);
    if (!sizes.isEmpty()) groups += QString::asprintf("\n  group %d, ", g) + sizes;
  }
  if (groups.isEmpty()) return "The computation has no sediment inflow: no M data set gives one.";
  return "The computation takes the sediment inflow (concentration) from the M data sets:" + groups;
}

CSedidata::CSedidata(QWidget* parent) : ExchangeDialog(105, "Sediment data", parent) {
  for (int n = 1; n <= NoRows && n <= NoSizes; ++n) {
    size[n] = Diameter[n];
    fallVelocity[n] = FallVelocity[n];
    inflow[n] = SizeInflowConc[n];
  }
  inflowUsedLine_ = InflowUsed().toLatin1();

  using K = FieldKind;
  std::vector<Field> fields;
  for (int c = 0; c < 4; ++c) fields.push_back({-1, Headers[c], K::Static, {}, std::nullopt, 0, 0, c});
  for (int n = 1; n <= NoRows; ++n) {
    const QString row = QString(" (row %1)").arg(n);
    fields.push_back({kRowIds[n][0], kRowLabels[n], K::Real, &size[n], std::nullopt, 0, n, 1, "Size" + row});
    fields.push_back(
        {kRowIds[n][1], nullptr, K::Real, &fallVelocity[n], std::nullopt, 0, n, 2, "Fall velocity" + row});
    fields.push_back({kRowIds[n][2], nullptr, K::Real, &inflow[n], std::nullopt, 0, n, 3, "I value" + row});
  }
  fields.push_back({-1, WhereSet, K::Static});
  fields.push_back({-1, inflowUsedLine_.constData(), K::Static});
  SetShownFields(std::move(fields));
}

}  // namespace telvo
