#pragma once

#include "effects/ConnectorCore.h"
#include "effects/EffectExecutor.h"
#include "effects/EffectProcTree.h"
#include "effects/EffectReference.h"
#include "imagelist/rows/ImageEntry.h"

#include <QDialog>
#include <memory>

class Image32Widget;
class QCheckBox;
class QFileDialog;
class QPushButton;
class QScrollArea;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class ScreenColorPicker;
class PluginRegistry;
class Settings;
class ParamEditorPanel;
class EffectParamList;

// "Filter": choose an effect proc from every loaded plug-in, set its
// parameters while before and after images of the focused entry's picture
// show what it does, and hand the choice back to the main window.
class EffectDialog : public QDialog
{
    Q_OBJECT
public:
    // focused: the main list's focused entry. registry (PluginRegistry),
    // options and picker are not owned and must outlive the dialog.
    EffectDialog(const ImageEntry& focused, const PluginRegistry* registry, Settings& options,
                 ScreenColorPicker& picker, QWidget* parent = nullptr);
    ~EffectDialog() override;

    // After an OK result: what the selected entries get.
    const EffectReference& selected() const { return m_selected; }
    QString selectedPlugin() const { return m_selected.plugin; }
    QString selectedProc() const { return m_selected.proc; }
    QString selectedValues() const { return m_selected.values; }

    // For the tests and the main window: the set-up has run.
    bool isSetUp() const { return m_connector != nullptr; }
    ParamEditorPanel* paramEditorPanel() const { return m_connector.get(); }
    EffectParamList* dialogParams() const { return m_params.get(); }
    const EffectProcTree& tree() const { return m_tree; }
    QTreeWidgetItem* itemOf(EffectProcTree::Row row) const;

    void onRefreshTimeout();
    void onSelectionChanged();
    void onApplyClicked();
    void onOkClicked();
    void onShowOwnerToggled();

signals:
    // The set-up 50 ms after showing has run.
    void setUpDone();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void fillTree();
    void updateRowTexts();
    EffectProcTree::Row rowOf(const QTreeWidgetItem* item) const;
    std::optional<QString> browseFile(const QString& current);
    void showError(const QString& message);

    ImageEntry m_entry;
    const PluginRegistry* m_registry;
    Settings& m_options;
    ScreenColorPicker& m_picker;

    Image32Widget* imageSrc = nullptr;
    Image32Widget* imageDst = nullptr;
    QTreeWidget* procTree = nullptr;
    QScrollArea* paramBox = nullptr;
    QPushButton* m_applyPushButton = nullptr;
    QCheckBox* autoPrevCK = nullptr;
    QCheckBox* shOwnerCK = nullptr;
    QPushButton* okBtn = nullptr;
    QPushButton* cancelBtn = nullptr;
    QTimer* refreshTimer = nullptr;
    QFileDialog* fileDialog = nullptr;

    EffectProcTree m_tree;
    ApplyButtonSlot m_applyButton;
    EffectInvocation m_invocation;
    std::unique_ptr<EffectParamList> m_params;
    std::unique_ptr<ParamEditorPanel> m_connector;
    EffectReference m_selected;
    bool m_shownOnce = false;
};
