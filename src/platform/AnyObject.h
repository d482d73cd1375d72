#pragma once
// Looks at the objects that the application's whole event stream hands to application-wide event
// filters, whoever made them: the browser engine's own objects pass there too.

class QObject;
class QWidget;

// The object as a widget, or null when it is none (or null itself).
QWidget* AnyObjectAsWidget(QObject* object);
