#pragma once
// What the note beside the fleet inputs shows, as the player sees it: its
// title and text while it is shown, nothing while it is hidden.

#include "InputNote.h"

#include <QString>
#include <QWidget>

struct TShownNote {
    bool shown = false;
    QString title;
    QString text;
    QWidget* field = nullptr; // the field it points at
};

inline TShownNote ShownNote(const QWidget& window) {
    const auto* note = window.findChild<TInputNote*>(QStringLiteral("InputNote"));
    if (!note || !note->isVisible())
        return {};
    return {true, note->Title(), note->Text(), note->Field()};
}
