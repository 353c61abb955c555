#pragma once
// The phalanx dialog: the remaining flight time of an approaching fleet
// (hours, minutes, seconds) becomes a fixed arrival moment for the flight
// time calculator of the main window.

#include <QWidget>

#include <memory>

namespace Ui {
class TFalangeForm;
}
class TFleetMain;

class TFalangeForm : public QWidget {
    Q_OBJECT
  public:
    explicit TFalangeForm(QWidget* parent = nullptr);
    ~TFalangeForm() override;

    // The window this dialog disables while shown and writes its result to.
    void SetMainWindow(TFleetMain* main) { m_main = main; }

    // The language pass's way in: the caption of ArrLbl or SpeedButton1.
    bool SetControlCaption(const QString& name, const QString& text);

    // "Imposta i dati": takes over the time and closes the dialog.
    void SpeedButton1Click();
    // Any close: hides the dialog and enables the main window again.
    void FormClose();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The time edits follow the prompt and the button shows its whole
    // caption; the dialog widens from its design size when they need it.
    void Arrange();

    std::unique_ptr<Ui::TFalangeForm> ui;
    TFleetMain* m_main = nullptr;
};
