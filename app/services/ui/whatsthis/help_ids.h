// Help context ids of forms and What's-This ids of controls, kept on the
// widgets for the help window to look up.
#pragma once

#include <QWidget>
#include <cstdint>

namespace zk {

inline void SetHelpContextId(QWidget* w, int32_t id) { w->setProperty("zkHelpContextId", id); }
inline int32_t HelpContextId(const QWidget* w) { return w->property("zkHelpContextId").toInt(); }
inline void SetWhatsThisHelpId(QWidget* w, int32_t id) { w->setProperty("zkWhatsThisHelpId", id); }
inline int32_t WhatsThisHelpId(const QWidget* w) { return w->property("zkWhatsThisHelpId").toInt(); }

}  // namespace zk
