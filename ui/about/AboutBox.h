#pragma once
// The about box: the program's name and version, the author's links and the
// translation credits, one row per language file shipped. Its texts are fixed.

#include <QDialog>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

namespace Ui {
class AboutBox;
}

class QLabel;

class TAboutBox : public QDialog {
    Q_OBJECT

  public:
    // Hiding the box enables mainWindow (which may be null).
    explicit TAboutBox(QWidget* mainWindow = nullptr, QWidget* parent = nullptr);
    ~TAboutBox() override;

    // Credits the language files of a folder, one row each in the language
    // menu's order: the language's own name (ReadLanguageInfo; the file's
    // language name when it gives none) and, for a known code, its translator
    // with a mail link. Replaces the rows listed before; the box grows by a row
    // for each row beyond eight. Until then no language is credited.
    void ListLanguages(const QString& langFolder);

    // Hands an address to the system; QDesktopServices::openUrl by default.
    void setUrlOpener(std::function<void(const QUrl&)> opener);

    // Handlers.
    void labelindHttpDblClick();
    void MailLinkDblClick(const QLabel* link);
    void OKButtonClick();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormCreate();
    void Open(const QUrl& url);

    std::unique_ptr<Ui::AboutBox> ui;
    QPointer<QWidget> m_mainWindow;
    std::function<void(const QUrl&)> m_opener;
    QList<QLabel*> m_mailLinks;
    QList<QLabel*> m_creditLabels;
};
