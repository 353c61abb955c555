#include "WindowMemory.h"

#include "RadioGroup.h"
#include "SpinEdit.h"
#include "localisation/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QRect>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>

#include <optional>
#include <vector>
#include <string>

namespace {
const std::string Section = WindowSection.toStdString();

void Add(std::vector<TIniSetting>& settings, const QString& key, const QString& value) {
    settings.push_back({Section, key.toStdString(), value.toStdString()});
}

std::optional<QString> Read(const TIniFile& ini, const QString& key) {
    if (!ini.HasKey(Section, key.toStdString()))
        return std::nullopt;
    return QString::fromStdString(ini.ReadString(Section, key.toStdString(), std::string()));
}

std::optional<int> ReadInt(const TIniFile& ini, const QString& key) {
    const std::optional<QString> text = Read(ini, key);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The state of an input as text, empty for a control that is not kept.
QString InputValue(const QWidget* control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* spin = qobject_cast<const TSpinEdit*>(control))
        return QString::number(spin->value());
    if (const auto* spin = qobject_cast<const QSpinBox*>(control))
        return QString::number(spin->value());
    if (const auto* choice = qobject_cast<const QComboBox*>(control))
        return QString::number(choice->currentIndex());
    if (const auto* picker = qobject_cast<const QDateTimeEdit*>(control))
        return picker->dateTime().toUTC().toString(Qt::ISODate);
    if (const auto* group = qobject_cast<const TRadioGroup*>(control))
        return QString::number(group->ItemIndex());
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

void SetInputValue(QWidget* control, const QString& value, const QDate& today) {
    bool ok = false;
    const int number = value.toInt(&ok);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(value);
    } else if (auto* spin = qobject_cast<TSpinEdit*>(control)) {
        if (ok)
            spin->setValue(number);
    } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        if (ok && number >= spin->minimum() && number <= spin->maximum())
            spin->setValue(number);
    } else if (auto* choice = qobject_cast<QComboBox*>(control)) {
        if (ok && number >= 0 && number < choice->count())
            choice->setCurrentIndex(number);
    } else if (auto* picker = qobject_cast<QDateTimeEdit*>(control)) {
        QDateTime moment = QDateTime::fromString(value, Qt::ISODate);
        if (!moment.isValid())
            return;
        moment = moment.toUTC();
        if (today.isValid() && moment.date() < today)
            moment = QDateTime(today, moment.time(), Qt::UTC);
        picker->setDateTime(moment);
    } else if (auto* group = qobject_cast<TRadioGroup*>(control)) {
        if (ok && number >= 0 && group->Item(number))
            group->SetItemIndex(number);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // An exclusive radio button is unchecked by checking another one.
        if (ok && (number != 0 || !qobject_cast<QRadioButton*>(control)))
            button->setChecked(number != 0);
    }
}

// A window stored on a larger screen, or at a smaller scale, shrinks to the
// available area of the screen it is on (not below its minimum) and moves
// so that it lies within it, its frame included.
void FitIntoScreen(QMainWindow& window) {
    const QRect frame = window.frameGeometry();
    const QSize border = frame.size() - window.size();
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window.size()
                           .boundedTo(area.size() - border)
                           .expandedTo(window.minimumSize());
    if (size != window.size())
        window.resize(size);
    const QSize outer = size + border;
    const int x = qMax(area.left(), qMin(frame.x(), area.right() + 1 - outer.width()));
    const int y = qMax(area.top(), qMin(frame.y(), area.bottom() + 1 - outer.height()));
    if (QPoint(x, y) != window.pos())
        window.move(x, y);
}

bool OnSomeScreen(const QRect& frame) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(frame))
            return true;
    }
    return false;
}
} // namespace

void KeepWithinScreen(QMainWindow& window) {
    // The platform keeps these filling the screen, or out of sight.
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    FitIntoScreen(window);
}

void StoreWindowState(const QMainWindow& window, const QTabWidget& pages, const QString& iniPath) {
    // A maximized window keeps the place it returns to.
    const QRect place =
        window.isMaximized() ? window.normalGeometry() : QRect(window.pos(), window.size());
    std::vector<TIniSetting> settings;
    Add(settings, QStringLiteral("Left"), QString::number(place.x()));
    Add(settings, QStringLiteral("Top"), QString::number(place.y()));
    Add(settings, QStringLiteral("Width"), QString::number(place.width()));
    Add(settings, QStringLiteral("Height"), QString::number(place.height()));
    Add(settings, QStringLiteral("Maximized"),
        window.isMaximized() ? QStringLiteral("1") : QStringLiteral("0"));
    Add(settings, QStringLiteral("Page"), QString::number(pages.currentIndex()));
    for (const QString& name : RememberedInputs) {
        if (const auto* control = window.findChild<QWidget*>(name))
            Add(settings, name, InputValue(control));
    }
    // One replacement of the file for the whole state.
    WriteIniStrings(iniPath.toStdString(), settings);
}

void RestoreWindowPlace(QMainWindow& window, const QString& iniPath) {
    RestoreWindowPlace(window, TIniFile::Load(iniPath.toStdString()));
}

void RestoreWindowPlace(QMainWindow& window, const TIniFile& ini) {
    const std::optional<int> width = ReadInt(ini, QStringLiteral("Width"));
    const std::optional<int> height = ReadInt(ini, QStringLiteral("Height"));
    if (width && height && *width > 0 && *height > 0)
        window.resize(*width, *height);
    const std::optional<int> left = ReadInt(ini, QStringLiteral("Left"));
    const std::optional<int> top = ReadInt(ini, QStringLiteral("Top"));
    if (left && top) {
        const QRect frame(*left, *top, window.width(), window.height());
        if (OnSomeScreen(frame)) {
            window.move(*left, *top);
        } else if (const QScreen* primary = QGuiApplication::primaryScreen()) {
            window.move(primary->availableGeometry().topLeft());
        }
    }
    if ((width && height) || (left && top))
        FitIntoScreen(window);
    if (ReadInt(ini, QStringLiteral("Maximized")).value_or(0) != 0)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void RestoreWindowInputs(QMainWindow& window, QTabWidget& pages, const QString& iniPath,
                         const QDate& today) {
    RestoreWindowInputs(window, pages, TIniFile::Load(iniPath.toStdString()), today);
}

void RestoreWindowInputs(QMainWindow& window, QTabWidget& pages, const TIniFile& ini,
                         const QDate& today) {
    const std::optional<int> page = ReadInt(ini, QStringLiteral("Page"));
    if (page && *page >= 0 && *page < pages.count())
        pages.setCurrentIndex(*page);
    for (const QString& name : RememberedInputs) {
        const std::optional<QString> value = Read(ini, name);
        if (QWidget* control = window.findChild<QWidget*>(name); value && control)
            SetInputValue(control, *value, today);
    }
}
