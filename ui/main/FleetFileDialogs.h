#pragma once

#include <QString>

class QWidget;

// The file dialogs of Save and Load; an empty name means cancelled.
class IFleetFileDialogs {
  public:
    virtual ~IFleetFileDialogs() = default;
    virtual QString SaveFileName(QWidget* parent) = 0;
    virtual QString OpenFileName(QWidget* parent) = 0;
};

// Filter "Fleet (*.flt)" (its name in the window's language), initial folder "fleet" in the working
// folder (the working folder itself without one), no name filled in; the save dialog adds
// ".flt" to a name without extension and asks nothing before replacing a
// file; the open dialog takes an existing file only.
class TQtFleetFileDialogs final : public IFleetFileDialogs {
  public:
    QString SaveFileName(QWidget* parent) override;
    QString OpenFileName(QWidget* parent) override;
    // The dialogs' titles and the filter's name in the window's language.
    void SetTexts(const QString& saveTitle, const QString& openTitle, const QString& filterName);

  private:
    QString m_saveTitle;
    QString m_openTitle;
    QString m_filterName = QStringLiteral("Fleet");
};
