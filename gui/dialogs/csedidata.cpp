#include "gui/dialogs/csedidata.h"

#include "model/model.h"

namespace telvo {

namespace {

// Size, fall velocity and inflow of each row.
constexpr int kRowIds[CSedidata::NoRows + 1][3] = {
    {}, {1000, 1001, 1002}, {1003, 1004, 1005}, {1009, 1010, 1011}, {1012, 1013, 1014},
    {1015, 1016, 1017}, {1018, 1019, 1020}, {1021, 1022, 1023},
};

const char* const kRowLabels[CSedidata::NoRows + 1] = {nullptr, "1", "2", "3", "4", "5", "6", "7"};

}  // namespace

CSedidata::CSedidata(QWidget* parent) : ExchangeDialog(105, "Sediment data", parent) {
  for (int n = 1; n <= NoRows && n <= NoSizes; ++n) {
    size[n] = Diameter[n];
    fallVelocity[n] = FallVelocity[n];
    inflow[n] = SizeInflowConc[n];
  }

  using K = FieldKind;
  std::vector<Field> fields = {{-1, "Number        Size                 Fall velocity         Inflow", K::Static}};
  for (int n = 1; n <= NoRows; ++n) {
    const QString row = QString(" (row %1)").arg(n);
    fields.push_back({kRowIds[n][0], kRowLabels[n], K::Real, &size[n], std::nullopt, 0, n, 1, "Size" + row});
    fields.push_back(
        {kRowIds[n][1], nullptr, K::Real, &fallVelocity[n], std::nullopt, 0, n, 2, "Fall velocity" + row});
    fields.push_back({kRowIds[n][2], nullptr, K::Real, &inflow[n], std::nullopt, 0, n, 3, "Inflow" + row});
  }
  fields.push_back({-1, WhereSet, K::Static});
  SetShownFields(std::move(fields));
}

}  // namespace telvo
