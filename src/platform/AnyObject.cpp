#include "AnyObject.h"

#include <QWidget>

// The browser engine builds its objects without type information, so the sanitizer build's check
// of an object's dynamic type cannot tell theirs and reports every look at one. This file is the
// one place where objects of any maker are looked at before they are known to be widgets, and
// scripts/sanitizer-suppressions/ubsan.supp sets that check aside here alone. Keep it to this.
QWidget* AnyObjectAsWidget(QObject* object) {
    return object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
}
