#include "imagelist/ui/PathEllipsisLabel.h"

QString PathEllipsisLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}
