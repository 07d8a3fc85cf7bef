#pragma once

#include <QString>
#include <vector>

class PluginRegistry;

// The record of one row of the effect dialog's tree.
struct EffectTreeRow
{
    QString groupOrPlugin; // a group row: the group's name; a proc row: the plug-in's Name
    QString proc;          // a proc row: the proc's name; empty for a group row
    bool isGroup = false;
};

// The effect dialog's tree without the view: group rows at the top, proc
// rows under them. Rows are addressed by (group, proc) positions; proc -1 is
// the group row itself.
class EffectProcTree
{
public:
    struct Row
    {
        int group = -1;
        int proc = -1;
        bool isValid() const { return group >= 0; }
        bool operator==(const Row&) const = default;
    };
    struct Group
    {
        EffectTreeRow node;
        std::vector<EffectTreeRow> procs;
    };

    // Every proc of every plug-in, under the group it names; procs whose
    // groups differ only in ASCII letter case share the row of the first.
    void listPluginInTree(const PluginRegistry& registry);
    // The first row in tree order whose groupOrPlugin is text, ASCII case
    // ignored; byGroup passes over proc rows.
    Row findIdInTree(const QString& text, bool byGroup) const;
    // The first proc row of that plug-in and proc, ASCII case ignored.
    Row findEffectInTree(const QString& pluginName, const QString& procName) const;
    // parent invalid: a new group row.
    Row addNode(Row parent, bool isGroup, const QString& procName, const QString& groupOrPlugin);
    // Groups by name, procs by proc name, ASCII case ignored, ascending,
    // equal rows keeping their order.
    void sort();
    void clear() { m_groups.clear(); }

    const std::vector<Group>& groups() const { return m_groups; }
    const EffectTreeRow& node(Row row) const;

    // What a row shows: a group its name, a proc its name or, with the
    // owner shown, "plug-in.proc".
    static QString rowText(const EffectTreeRow& node, bool showOwner);

private:
    std::vector<Group> m_groups;
};
