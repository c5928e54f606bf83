// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keyboard.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>

namespace {

bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return !key->isAutoRepeat() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
}

class EnterClicks final : public QObject
{
public:
    explicit EnterClicks(QAbstractButton* button) : QObject(button), m_button(button) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_button || !isEnter(event))
            return false;
        m_button->click();
        return true;
    }

private:
    QAbstractButton* m_button;
};

class LabelKeys final : public QObject
{
public:
    LabelKeys(QLabel* label, std::function<void()> activate)
        : QObject(label), m_label(label), m_activate(std::move(activate))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_label)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            m_label->setFrameStyle(QFrame::Box | QFrame::Plain);
            break;
        case QEvent::FocusOut:
            m_label->setFrameStyle(QFrame::NoFrame);
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (isEnter(event) || (key->key() == Qt::Key_Space && !key->isAutoRepeat())) {
                m_activate();
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QLabel* m_label;
    std::function<void()> m_activate;
};

// The menu bar notices a lone Alt by the shortcut check that precedes its
// press. The bridge's copy carries no time of its own, as no key from the
// window system does: that copy's check is kept from the menu bar.
class RealAltOnly final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->timestamp() != 0)
            return false;
        const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const bool alone = modifiers == Qt::AltModifier || modifiers == Qt::MetaModifier;
        return alone && (key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta);
    }
};

} // namespace

void reachableByKeyboard(QLabel* label, std::function<void()> activate)
{
    label->setFocusPolicy(Qt::TabFocus);
    label->installEventFilter(new LabelKeys(label, std::move(activate)));   // the label owns it
}

void clickOnEnter(QAbstractButton* button)
{
    button->installEventFilter(new EnterClicks(button));   // the button owns it
}

void tabEntersAtSelected(QButtonGroup* group)
{
    const auto follow = [group] {
        const QAbstractButton* selected = group->checkedButton();
        if (!selected)
            return;
        for (QAbstractButton* button : group->buttons())
            button->setFocusPolicy(button == selected ? Qt::StrongFocus : Qt::ClickFocus);
    };
    follow();
    QObject::connect(group, &QButtonGroup::buttonToggled, group, [follow](QAbstractButton*, bool on) {
        if (on)
            follow();
    });
}

void altTakesMenuBarOnce(QObject* owner)
{
    QCoreApplication::instance()->installEventFilter(new RealAltOnly(owner));   // the owner owns it
}
