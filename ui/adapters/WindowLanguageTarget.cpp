/*
 * Writes the texts of a language pass into live widgets, looked up by object name at each call.
 * Texts for the phalanx dialog take two independent ways: into the record given to the constructor
 * and into the dialog itself, each only when present. A dialog built after the pass gets the same
 * texts when that record is replayed on it. Radio items are added one at a time, so a group has to
 * be cleared before it is refilled, and selected by index after that.
 */
#include "WindowLanguageTarget.h"

#include "Falange.h"
#include "LanguageMenu.h"
#include "Main.h"
#include "QtText.h"
#include "RadioGroup.h"

#include <QAction>
#include <QMenu>

void TWindowLanguageTarget::SetCaption(TLanguageWindow window, const std::string& objectName,
                                       const std::string& text) {
    const QString name = Q(objectName);
    if (window == TLanguageWindow::Phalanx) {
        if (m_kept)
            m_kept->captions.emplace_back(name, Q(text));
        if (m_falange)
            m_falange->SetControlCaption(name, Q(text));
        return;
    }
    // Menu entries keep their plain caption; their accelerators are given
    // once the whole pass has run.
    QAction* entry = m_main.findChild<QAction*>(name);
    // A menu is not an action itself: its caption belongs to the action that opens it, so a name
    // that finds no action is tried as a menu.
    if (!entry) {
        if (auto* menu = m_main.Control<QMenu>(name))
            entry = menu->menuAction();
    }
    if (entry) {
        SetPlainCaption(entry, Q(text));
        return;
    }
    m_main.SetControlCaption(name, Q(text));
}

void TWindowLanguageTarget::SetHint(const std::string& objectName, const std::string& text) {
    m_main.SetControlHint(Q(objectName), Q(text));
}

void TWindowLanguageTarget::SetWindowTitle(TLanguageWindow window, const std::string& text) {
    if (window == TLanguageWindow::Main) {
        m_main.setWindowTitle(Q(text));
        return;
    }
    if (m_kept)
        m_kept->title = Q(text);
    if (m_falange)
        m_falange->setWindowTitle(Q(text));
}

void TPhalanxTexts::ApplyTo(TFalangeForm& falange) const {
    for (const auto& [name, caption] : captions)
        falange.SetControlCaption(name, caption);
    // An unset title means the pass gave none and the dialog keeps its own; an empty but set one
    // is still applied.
    if (title)
        falange.setWindowTitle(*title);
}

void TWindowLanguageTarget::ClearRadioItems(const std::string& groupName) {
    // A name that finds no radio group is passed over, here and in the two methods below.
    if (auto* group = m_main.Control<TRadioGroup>(Q(groupName)))
        group->ClearItems();
}

void TWindowLanguageTarget::AddRadioItem(const std::string& groupName, const std::string& text) {
    if (auto* group = m_main.Control<TRadioGroup>(Q(groupName)))
        group->AddItem(Q(text));
}

void TWindowLanguageTarget::SelectRadioItem(const std::string& groupName, int index) {
    if (auto* group = m_main.Control<TRadioGroup>(Q(groupName)))
        group->SetItemIndex(index);
}

void TWindowLanguageTarget::ClearReport() {
    // The start lines are plain text, whatever colour the last report ended in.
    m_main.ReportPane().Clear();
    m_main.ReportPane().SetColor(clBlack);
}

void TWindowLanguageTarget::AddReportLine(const std::string& text) {
    m_main.ReportPane().AppendLine(text);
}
