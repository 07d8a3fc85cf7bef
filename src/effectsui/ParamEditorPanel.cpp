#include "effectsui/ParamEditorPanel.h"

#include "common/ZintaraError.h"
#include "effects/params/EffectParamList.h"
#include "effectsui/ColorDropDownButton.h"
#include "effectsui/PickButton.h"
#include "platform/ScreenColorPicker.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <climits>

namespace {

const QString kPickTip = QStringLiteral("Hold down and move to pick color from screen");

} // namespace

ParamEditorPanel::ParamEditorPanel(ScreenColorPicker& picker, QObject* parent)
    : QObject(parent), m_picker(picker)
{
    m_core.setErrorSink([this](const QString& message) { showError(message); });
}

ParamEditorPanel::~ParamEditorPanel()
{
    clearControls();
}

void ParamEditorPanel::showError(const QString& message) const
{
    QWidget* parent = nullptr;
    for (const auto& editor : m_editors)
        if (editor) {
            parent = editor->window();
            break;
        }
    QMessageBox::critical(parent ? parent : QApplication::activeWindow(), QStringLiteral("Zintara"),
                          message);
}

void ParamEditorPanel::clearControls()
{
    m_core.reset();
    m_partners.clear();
    m_kinds.clear();
    // labels, then editors, then extras. A control already gone with its
    // box is skipped.
    for (auto* list : {&m_labels, &m_editors, &m_extras}) {
        for (auto& control : *list)
            delete control.data();
        list->clear();
    }
}

void ParamEditorPanel::buildControls(QScrollArea* box)
{
    if (!m_core.params || !m_core.plugins)
        return;
    clearControls();
    m_core.loadProc();

    QWidget* content = box->widget();
    if (!content) {
        content = new QWidget;
        box->setWidget(content);
    }
    const EffectParamList& params = *m_core.params;
    int widest = 0;
    for (int i = 0; i < params.count(); ++i) {
        auto* label = new QLabel(params.items(i)->name(), content);
        label->move(10, 10 + kRowHeight * i);
        label->adjustSize();
        label->show();
        widest = std::max(widest, label->width());
        m_labels.emplace_back(label);
    }
    const int left = widest + 20;
    QRect used(0, 0, 0, 0);
    for (int i = 0; i < params.count(); ++i) {
        const ParamEditorSetup setup = paramEditorSetup(*params.items(i));
        QWidget* editor = makeEditor(i, setup, content, left, 10 + kRowHeight * i);
        editor->show();
        m_editors.emplace_back(editor);
        m_kinds.push_back(setup.kind);
    }
    for (const auto* list : {&m_labels, &m_editors, &m_extras})
        for (const auto& control : *list)
            used = used.united(control->geometry());
    content->resize(std::max(used.right() + 10, box->viewport()->width()),
                    std::max(used.bottom() + 10, box->viewport()->height()));

    m_core.setEditors(this);
    m_core.finishBuild();
}

QWidget* ParamEditorPanel::makeEditor(int index, const ParamEditorSetup& setup, QWidget* parent,
                                      int left, int top)
{
    QWidget* editor = nullptr;
    const auto addExtra = [&](QWidget* extra, QWidget* partner) {
        extra->show();
        m_extras.emplace_back(extra);
        m_partners.emplace_back(extra, partner);
    };
    switch (setup.kind) {
    case ParamEditorKind::TrackBar: {
        auto* bar = new QSlider(Qt::Horizontal, parent);
        bar->setGeometry(left, top, 175, 23);
        bar->setRange(setup.minimum, setup.maximum);
        bar->setTickPosition(QSlider::NoTicks);
        bar->setValue(setup.position);
        auto* value = new QLabel(setup.text, parent);
        value->move(left + 175, top);
        value->adjustSize();
        m_partners.emplace_back(bar, value);
        value->show();
        m_extras.emplace_back(value);
        connect(bar, &QSlider::valueChanged, this, [this, bar] { onSliderMoved(bar); });
        editor = bar;
        break;
    }
    case ParamEditorKind::CheckBox: {
        auto* box = new QCheckBox(parent);
        box->move(left, top);
        box->setChecked(setup.checked);
        connect(box, &QCheckBox::toggled, this, [this, box] { m_core.requestApply(box); });
        editor = box;
        break;
    }
    case ParamEditorKind::SpinEdit: {
        auto* spin = new QSpinBox(parent);
        spin->setObjectName(QStringLiteral("se%1").arg(index));
        spin->setRange(INT_MIN, INT_MAX);
        spin->move(left, top);
        spin->resize(120, spin->sizeHint().height());
        spin->setValue(setup.text.toInt());
        connect(spin, &QSpinBox::valueChanged, this, [this, spin] { m_core.requestApply(spin); });
        editor = spin;
        break;
    }
    case ParamEditorKind::ColorButton: {
        auto* colour = new ColorDropDownButton(parent);
        colour->setGeometry(left, top, 97, 23);
        colour->setColor(setup.color);
        connect(colour, &ColorDropDownButton::colorChanged, this,
                [this, colour] { onColorChosen(colour); });
        auto* plus = new PickButton(QStringLiteral("+"), parent);
        plus->setGeometry(left + 102, top, 40, 23);
        switch (m_picker.mode()) {
        case ScreenColorPicker::Mode::UnderPointer:
            plus->setToolTip(kPickTip);
            break;
        case ScreenColorPicker::Mode::Interactive:
            plus->setToolTip(QStringLiteral("Click to pick color from screen"));
            break;
        case ScreenColorPicker::Mode::Unavailable:
            plus->setEnabled(false);
            plus->setToolTip(m_picker.unavailableReason());
            break;
        }
        connect(plus, &PickButton::pickPressed, this, [this, plus] { onPickStarted(plus); });
        connect(plus, &PickButton::pickMoved, this,
                [this, plus](QPoint at) { onPickMoved(plus, at); });
        connect(plus, &PickButton::pickReleased, this, [this, plus] { onPickEnded(plus); });
        addExtra(plus, colour);
        editor = colour;
        break;
    }
    case ParamEditorKind::FileEdit: {
        auto* edit = new QLineEdit(setup.text, parent);
        edit->setGeometry(left, top, 120, 23);
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { m_core.requestApply(edit); });
        auto* browse = new QPushButton(QStringLiteral(".."), parent);
        browse->setGeometry(left + 122, top, 20, 23);
        connect(browse, &QPushButton::clicked, this, [this, browse] { onBrowseClicked(browse); });
        addExtra(browse, edit);
        editor = edit;
        break;
    }
    case ParamEditorKind::EditBox: {
        auto* edit = new QLineEdit(setup.text, parent);
        edit->setObjectName(QStringLiteral("ed%1").arg(index));
        edit->setGeometry(left, top, 142, 23);
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { m_core.requestApply(edit); });
        editor = edit;
        break;
    }
    }
    return editor;
}

QWidget* ParamEditorPanel::partnerOf(QObject* control) const
{
    for (const auto& [from, to] : m_partners)
        if (from == control)
            return to;
    return nullptr;
}

int ParamEditorPanel::editorCount() const
{
    return int(m_editors.size());
}

QString ParamEditorPanel::editorValueText(int index) const
{
    QWidget* editor = m_editors.at(size_t(index));
    if (!editor)
        return QString();
    switch (m_kinds.at(size_t(index))) {
    case ParamEditorKind::TrackBar:
        return trackBarValueText(static_cast<QSlider*>(editor)->value());
    case ParamEditorKind::CheckBox:
        return checkBoxValueText(static_cast<QCheckBox*>(editor)->isChecked());
    case ParamEditorKind::SpinEdit:
        return QString::number(static_cast<QSpinBox*>(editor)->value());
    case ParamEditorKind::ColorButton:
        return colorValueText(static_cast<ColorDropDownButton*>(editor)->color());
    case ParamEditorKind::EditBox:
    case ParamEditorKind::FileEdit:
        return static_cast<QLineEdit*>(editor)->text();
    }
    return QString();
}

void ParamEditorPanel::onSliderMoved(QSlider* trackBar)
{
    if (auto* label = qobject_cast<QLabel*>(partnerOf(trackBar))) {
        label->setText(trackBarValueText(trackBar->value()));
        label->adjustSize();
    }
    m_core.requestApply(trackBar);
}

void ParamEditorPanel::onColorChosen(ColorDropDownButton* button)
{
    if (!m_core.isPicking())
        m_core.requestApply(button);
}

void ParamEditorPanel::onBrowseClicked(QPushButton* button)
{
    auto* edit = qobject_cast<QLineEdit*>(partnerOf(button));
    if (!edit || !openFileDialog)
        return;
    const std::optional<QString> chosen = openFileDialog(edit->text());
    if (!chosen)
        return;
    edit->setText(*chosen);
    m_core.requestApply(button);
}

void ParamEditorPanel::onPickStarted(PickButton* button)
{
    if (m_picker.mode() == ScreenColorPicker::Mode::Interactive)
        return;
    m_core.onPickStarted();
    button->setText(QString());
    button->grabMouse(Qt::CrossCursor);
}

void ParamEditorPanel::onPickMoved(PickButton* button, QPoint globalPosition)
{
    if (!m_core.isPicking())
        return;
    auto* colour = qobject_cast<ColorDropDownButton*>(partnerOf(button));
    if (!colour)
        return;
    if (const std::optional<QRgb> rgb = m_picker.pixelAt(globalPosition))
        colour->setColor(ColorDropDownButton::fromQColor(QColor(*rgb)));
}

void ParamEditorPanel::onPickEnded(PickButton* button)
{
    if (m_picker.mode() == ScreenColorPicker::Mode::Interactive) {
        // The desktop shows its own picker; its answer comes later, maybe
        // after these controls are gone.
        const QPointer<QWidget> colour = partnerOf(button);
        const QPointer<PickButton> cause = button;
        m_picker.pickInteractively([this, colour, cause](std::optional<QRgb> rgb) {
            auto* target = qobject_cast<ColorDropDownButton*>(colour.data());
            if (!rgb || !target || !cause)
                return;
            m_core.onPickStarted();
            target->setColor(ColorDropDownButton::fromQColor(QColor(*rgb)));
            m_core.onPickEnded(cause);
        });
        return;
    }
    if (!m_core.isPicking())
        return;
    button->setText(QStringLiteral("+"));
    button->releaseMouse();
    m_core.onPickEnded(button);
}
