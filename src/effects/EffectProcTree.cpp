/*
 * Builds the effect dialog's two-level tree from a registry's plug-ins and keeps it as a vector of
 * groups, each with its own vector of proc rows. Listing asks each plug-in for its procs, looks
 * the proc's group up among the rows already there and appends below it. Searches walk the same
 * vectors from the front and answer with positions, not pointers. A position holds only until
 * sort() or clear() runs; after either, the row has to be searched for again.
 */
#include "effects/EffectProcTree.h"

#include "effects/PluginRegistry.h"
#include "effects/params/ParamConversion.h"

#include <algorithm>

namespace {

// ASCII letters folded, everything else compared as it is.
int compareTextAscii(const QString& a, const QString& b)
{
    // Folding to upper case puts the characters between 'Z' and 'a' after the letters: "ab" comes
    // before "a_", as B is 66 and _ is 95.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a.at(i).unicode(), y = b.at(i).unicode();
        if (x >= u'a' && x <= u'z')
            x = char16_t(x - 32);
        if (y >= u'a' && y <= u'z')
            y = char16_t(y - 32);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // One text is the start of the other here, and the shorter goes first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

void EffectProcTree::listPluginInTree(const PluginRegistry& registry)
{
    // Rows are added to whatever the tree holds, so a second call without clear() lists each proc
    // twice.
    for (int i = 0; i < registry.count(); ++i) {
        const PluginModule* plugin = registry.items(i);
        const int32_t count = plugin->procCount();
        for (int32_t j = 0; j < count; ++j) {
            const QString group = plugin->procGroup(j);
            // Only group rows are searched: a plug-in named like the group would otherwise give a
            // proc row.
            Row row = findIdInTree(group, true);
            if (!row.isValid())
                row = addNode({}, true, QString(), group);
            addNode(row, false, plugin->procName(j), plugin->name());
        }
    }
}

EffectProcTree::Row EffectProcTree::findIdInTree(const QString& text, bool byGroup) const
{
    for (size_t g = 0; g < m_groups.size(); ++g) {
        if (sameTextAscii(m_groups[g].node.groupOrPlugin, text))
            return {int(g), -1};
        if (byGroup)
            continue;
        const auto& procs = m_groups[g].procs;
        for (size_t p = 0; p < procs.size(); ++p)
            if (sameTextAscii(procs[p].groupOrPlugin, text))
                return {int(g), int(p)};
    }
    return {};
}

EffectProcTree::Row EffectProcTree::findEffectInTree(const QString& pluginName,
                                                     const QString& procName) const
{
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const auto& procs = m_groups[g].procs;
        for (size_t p = 0; p < procs.size(); ++p)
            if (sameTextAscii(procs[p].groupOrPlugin, pluginName) &&
                sameTextAscii(procs[p].proc, procName))
                return {int(g), int(p)};
    }
    return {};
}

EffectProcTree::Row EffectProcTree::addNode(Row parent, bool isGroup, const QString& procName,
                                            const QString& groupOrPlugin)
{
    const EffectTreeRow node{groupOrPlugin, isGroup ? QString() : procName, isGroup};
    // An invalid or outdated parent puts the row at the top level, whatever isGroup says.
    if (!parent.isValid() || parent.group >= int(m_groups.size())) {
        m_groups.push_back({node, {}});
        return {int(m_groups.size()) - 1, -1};
    }
    // parent.proc is not looked at: given a proc row as parent, the new row becomes its sibling.
    auto& procs = m_groups[size_t(parent.group)].procs;
    procs.push_back(node);
    return {parent.group, int(procs.size()) - 1};
}

void EffectProcTree::sort()
{
    // A Group is moved whole, so its procs stay with it.
    std::stable_sort(m_groups.begin(), m_groups.end(), [](const Group& a, const Group& b) {
        return compareTextAscii(a.node.groupOrPlugin, b.node.groupOrPlugin) < 0;
    });
    for (Group& group : m_groups)
        std::stable_sort(group.procs.begin(), group.procs.end(),
                         [](const EffectTreeRow& a, const EffectTreeRow& b) {
                             return compareTextAscii(a.proc, b.proc) < 0;
                         });
}

const EffectTreeRow& EffectProcTree::node(Row row) const
{
    // The default Row is refused too: -1 becomes a huge size_t and at() throws std::out_of_range.
    const Group& group = m_groups.at(size_t(row.group));
    return row.proc < 0 ? group.node : group.procs.at(size_t(row.proc));
}

QString EffectProcTree::rowText(const EffectTreeRow& node, bool showOwner)
{
    if (node.isGroup || !showOwner)
        return node.isGroup ? node.groupOrPlugin : node.proc;
    return node.groupOrPlugin + QLatin1Char('.') + node.proc;
}
