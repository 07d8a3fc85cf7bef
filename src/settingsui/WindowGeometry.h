#pragma once

class QWidget;
class SavedGeometry;

// Reads widget's size and place into data (the normal, not maximized,
// geometry of a top-level window) and whether it is maximized.
void captureWidgetGeometry(SavedGeometry& data, const QWidget& widget);
// Applies data's width, height, top, left to widget in this order, each only
// when above 0.
void restoreWidgetGeometry(const SavedGeometry& data, QWidget& widget);
