#pragma once
// The language pass applied to the real windows: the main window (with its
// menu and report pane) and the phalanx dialog.

#include "localisation/LanguagePass.h"

class TFleetMain;
class TFalangeForm;

class TWindowLanguageTarget final : public ILanguageTarget {
  public:
    // The dialog may be missing (null): its captions are then skipped.
    TWindowLanguageTarget(TFleetMain& main, TFalangeForm* falange)
        : m_main(main), m_falange(falange) {}

    void SetCaption(TLanguageWindow window, const std::string& objectName,
                    const std::string& text) override;
    void SetHint(const std::string& objectName, const std::string& text) override;
    void SetWindowTitle(TLanguageWindow window, const std::string& text) override;
    void ClearRadioItems(const std::string& groupName) override;
    void AddRadioItem(const std::string& groupName, const std::string& text) override;
    void SelectRadioItem(const std::string& groupName, int index) override;
    void ClearReport() override;
    void AddReportLine(const std::string& text) override;

  private:
    TFleetMain& m_main;
    TFalangeForm* m_falange;
};
