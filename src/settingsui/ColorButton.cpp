#include "settingsui/ColorButton.h"

#include "settings/ColorChoice.h"

#include <QColorDialog>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace {

QIcon swatch(const QColor& color, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return QIcon(pixmap);
}

const struct
{
    const char* name;
    int32_t value; // 0x00BBGGRR
} kPalette[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080},  {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080},  {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},     {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
};

} // namespace

ColorButton::ColorButton(QWidget* parent) : QToolButton(parent)
{
    setPopupMode(QToolButton::InstantPopup);
    setIconSize(QSize(48, 14));
    auto* menu = new QMenu(this);
    for (const auto& entry : kPalette) {
        QAction* item =
            menu->addAction(swatch(ColorChoice::fromStored(entry.value).toQColor(), QSize(16, 16)),
                            QString::fromLatin1(entry.name));
        connect(item, &QAction::triggered, this,
                [this, value = entry.value] { setColor(ColorChoice::fromStored(value)); });
    }
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("Other...")), &QAction::triggered, this,
            &ColorButton::chooseOther);
    setMenu(menu);
    setColor(ColorChoice());
}

void ColorButton::setColor(ColorChoice color)
{
    const bool changed = color != m_color;
    m_color = color;
    setIcon(swatch(color.toQColor(), iconSize()));
    if (changed)
        emit colorChanged(color);
}

void ColorButton::chooseOther()
{
    const QColor chosen = QColorDialog::getColor(m_color.toQColor(), this);
    if (chosen.isValid())
        setColor(ColorChoice::fromQColor(chosen));
}
