#pragma once

#include "imagelist/ui/ProgressText.h"

// Shows a path on one line; one too long for the width loses its middle to
// an ellipsis, so that both the start and the file name stay visible.
class PathEllipsisLabel : public ProgressText
{
    Q_OBJECT
public:
    using ProgressText::ProgressText;

    QString shownText() const override;
};
