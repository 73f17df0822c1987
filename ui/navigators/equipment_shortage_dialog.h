// The equipment navigator's shortage warning: the account that would run
// short, and the frame "勘定残高の結果表示(千円) " listing every result row
// that ends below zero, the change that does it highlighted.
#pragma once

#include <QDialog>
#include <QTableWidget>
#include <vector>

#ifndef Q_MOC_RUN
#include "journal/equipment_navigator.h"
#endif

namespace qn::ui {

// The read-only grid of result rows ("vaSpreadSummary"): the four columns
// "勘定科目", "現状残高", "増減金額", "結果残高", no row selected or edited.
QTableWidget* makeEquipmentResultGrid(int rows);

// Fills the four columns "勘定科目", "現状残高", "増減金額", "結果残高" with
// `rows` (at least `minRows` rows, the rest empty): results below zero in
// red, the change of a row that runs short highlighted.
void fillEquipmentResults(QTableWidget& grid, const std::vector<journal::EquipmentResultRow>& rows,
                          int minRows);

class EquipmentShortageDialog final : public QDialog {
 public:
  EquipmentShortageDialog(const QString& title, const QString& text,
                          const std::vector<journal::EquipmentResultRow>& rows,
                          QWidget* parent = nullptr);

  QString text() const;
  QTableWidget* grid() const { return grid_; }

 private:
  QTableWidget* grid_ = nullptr;
  QString text_;
};

}  // namespace qn::ui
