// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include "arrowcontrol.h"
#include "tooltitlebar.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

namespace {

bool isDecoration(const QObject* object)
{
    return dynamic_cast<const ArrowControl*>(object) || dynamic_cast<const ToolTitleBar*>(object);
}

// What the area is without its decoration: a dialog stays a dialog.
QAccessible::Role roleOf(const QWidget* area)
{
    if (qobject_cast<const QDialog*>(area))
        return QAccessible::Dialog;
    return area->isWindow() ? QAccessible::Window : QAccessible::Client;
}

// A window area whose decoration is not among its children.
class AreaWithoutDecoration final : public QAccessibleWidget
{
public:
    explicit AreaWithoutDecoration(QWidget* area) : QAccessibleWidget(area, roleOf(area)) {}

    int childCount() const override { return static_cast<int>(children().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> list = children();
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? static_cast<int>(children().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    QList<QWidget*> children() const
    {
        QList<QWidget*> list;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !isDecoration(child))
                list << child;
        }
        return list;
    }
};

// The decoration itself, should anything ask: never showing.
class Decoration final : public QAccessibleWidget
{
public:
    explicit Decoration(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

// A label that opens a web page: spoken as a link, with its address.
class LinkLabel final : public QAccessibleWidget
{
public:
    explicit LinkLabel(QWidget* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override
    {
        const auto* label = static_cast<const QLabel*>(widget());
        if (kind == QAccessible::Name)
            return label->text();
        if (kind == QAccessible::Description || kind == QAccessible::Value)
            return label->property(kLinkAddressProperty).toString();
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& name) override
    {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(widget(), &enter);
    }
};

QAccessibleInterface* factory(const QString& key, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (isDecoration(widget))
        return new Decoration(widget);
    if (key == QLatin1String("QLabel") && widget->property(kLinkAddressProperty).isValid())
        return new LinkLabel(widget);
    for (const QObject* child : widget->children())
        if (isDecoration(child))
            return new AreaWithoutDecoration(widget);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void presentAsLink(QLabel* label, const QString& address)
{
    label->setProperty(kLinkAddressProperty, address);
    if (QAccessibleInterface* earlier = QAccessible::queryAccessibleInterface(label))
        if (earlier->role() != QAccessible::Link)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(earlier));
}
