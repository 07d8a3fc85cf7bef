#pragma once

#include "effects/ConnectorCore.h"
#include "effects/params/ParamEditorSetup.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

class ColorDropDownButton;
class PickButton;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QWidget;
class ScreenColorPicker;

// Turns the parameters of one proc into a label and an editor each inside
// the effect dialog's scroll box, and runs the effect into the after image
// when a value changes (with auto apply on) or Apply is pressed. What it
// does lives in ConnectorCore; this class makes and reads the widgets.
class ParamEditorPanel : public QObject, private ParamEditorValues
{
    Q_OBJECT
public:
    // picker: reads screen colours for the "+" buttons; not owned.
    explicit ParamEditorPanel(ScreenColorPicker& picker, QObject* parent = nullptr);
    ~ParamEditorPanel() override;

    // The fields the dialog sets before each build live here.
    ConnectorCore& core() { return m_core; }
    // For the ".." buttons: the chosen file, none when cancelled.
    std::function<std::optional<QString>(const QString& current)> openFileDialog;

    // Replaces the controls in box with those of the proc named in core().
    // Throws ZintaraError when the plug-in or the proc is gone (the old
    // controls are gone then too) and from the first apply.
    void buildControls(QScrollArea* box);
    void clearControls();
    void applyValues(QObject* cause) { m_core.applyValues(cause); }

    // The controls of the last build, in parameter order.
    const std::vector<QPointer<QWidget>>& labels() const { return m_labels; }
    const std::vector<QPointer<QWidget>>& editors() const { return m_editors; }
    const std::vector<QPointer<QWidget>>& extras() const { return m_extras; }

    void onSliderMoved(QSlider* trackBar);
    void onColorChosen(ColorDropDownButton* button);
    void onBrowseClicked(QPushButton* button);
    void onPickStarted(PickButton* button);
    void onPickMoved(PickButton* button, QPoint globalPosition);
    void onPickEnded(PickButton* button);

    static constexpr int kRowHeight = 40;

private:
    int editorCount() const override;
    QString editorValueText(int index) const override;

    // The editor of parameter index, with its extras, in a row of its own.
    QWidget* makeEditor(int index, const ParamEditorSetup& setup, QWidget* parent, int row);
    // A number box whose text is no number of its kind shows so; its value
    // then stays the last good one.
    void onNumberEdited(int index, QLineEdit* edit);
    void showError(const QString& message) const;

    ConnectorCore m_core;
    ScreenColorPicker& m_picker;
    std::vector<QPointer<QWidget>> m_labels;
    std::vector<QPointer<QWidget>> m_editors;
    std::vector<QPointer<QWidget>> m_extras;
    std::vector<ParamEditorKind> m_kinds;
    // Per editor: what a number edit last held that its parameter reads.
    std::vector<QString> m_lastGood;
    QPointer<QGridLayout> m_layout;
    // Partners: a track bar's value label, a "+" button's colour button and
    // a ".." button's edit box.
    std::vector<std::pair<QPointer<QObject>, QPointer<QWidget>>> m_partners;
    QWidget* partnerOf(QObject* control) const;
};
