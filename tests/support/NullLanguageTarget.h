#pragma once
// A language target without windows: for loading a language file into a text
// table where no window is to be captioned.

#include "localisation/LanguagePass.h"

#include <string>

class TNullLanguageTarget final : public ILanguageTarget {
  public:
    void SetCaption(TLanguageWindow, const std::string&, const std::string&) override {}
    void SetHint(const std::string&, const std::string&) override {}
    void SetWindowTitle(TLanguageWindow, const std::string&) override {}
    void ClearRadioItems(const std::string&) override {}
    void AddRadioItem(const std::string&, const std::string&) override {}
    void SelectRadioItem(const std::string&, int) override {}
    void ClearReport() override {}
    void AddReportLine(const std::string&) override {}
};
