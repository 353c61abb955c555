#pragma once
// The about box: the program's name and version, the author's links and the
// translation credits. Its texts are fixed.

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
};
