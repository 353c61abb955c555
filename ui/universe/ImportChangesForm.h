#pragma once
// The change list of an import: which universe settings the server data
// changes, from what to what. Apply takes them over; Cancel leaves every
// setting as it was.

#include "localisation/Lingua.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;

struct TImportChangeRow {
    QString setting; // the caption of the setting's input
    QString before;
    QString after;
    friend bool operator==(const TImportChangeRow&, const TImportChangeRow&) = default;
};

class TImportChangesForm : public QDialog {
    Q_OBJECT
  public:
    TImportChangesForm(const TLingua& texts, const QList<TImportChangeRow>& rows,
                       QWidget* parent = nullptr);

    const QList<TImportChangeRow>& Rows() const { return m_rows; }
    // Nothing changes: the list is replaced by a line saying so, and only
    // Cancel is offered.
    bool Empty() const { return m_rows.isEmpty(); }

  private:
    QList<TImportChangeRow> m_rows;
    QLabel* m_heading = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_kept = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
};
