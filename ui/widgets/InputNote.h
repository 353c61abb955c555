#pragma once
// A note beside an input field: a small framed box with a title and a text,
// drawn over the window under the field. Unlike a message box it takes
// neither the focus nor the mouse, so the keys typed after it still reach the
// field. A note for a field stays while the field keeps the focus and goes
// when the field is left or hidden; a note for a button goes at the next key
// or click in the window; both go when the window is resized.

#include <QFrame>
#include <QPointer>
#include <QString>

class QLabel;

class TInputNote final : public QFrame {
    Q_OBJECT
  public:
    // window: the top-level window the note is drawn over.
    explicit TInputNote(QWidget* window);

    // Shows title and text under field (above it where the window has no
    // room below); a note already shown for any field is replaced.
    void ShowFor(QWidget* field, const QString& title, const QString& text);
    // The same under a control that takes no focus (a flat button).
    void ShowBeside(QWidget* control, const QString& title, const QString& text);

    QString Title() const;
    QString Text() const;
    // The field the note is shown for (null while hidden).
    QWidget* Field() const { return isVisible() ? m_field.data() : nullptr; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Show(QWidget* field, const QString& title, const QString& text, bool untilInput);
    void Place();

    QLabel* m_title;
    QLabel* m_text;
    QPointer<QWidget> m_field;
    bool m_untilInput = false; // goes at the next key or click
};
