#pragma once
// The language pass applied to the real windows: the main window (with its
// menu and report pane) and the phalanx dialog.

#include "localisation/LanguagePass.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class TFleetMain;
class TFalangeForm;

// What a pass gave the phalanx dialog, for a dialog built after it.
struct TPhalanxTexts {
    std::vector<std::pair<QString, QString>> captions; // object name, caption
    std::optional<QString> title;
    void ApplyTo(TFalangeForm& falange) const;
};

class TWindowLanguageTarget final : public ILanguageTarget {
  public:
    // The dialog may be missing (null): its captions are then only kept in
    // `kept` (when given), which the pass fills anew.
    TWindowLanguageTarget(TFleetMain& main, TFalangeForm* falange, TPhalanxTexts* kept = nullptr)
        : m_main(main), m_falange(falange), m_kept(kept) {
        if (m_kept)
            *m_kept = {};
    }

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
    TPhalanxTexts* m_kept;
};
