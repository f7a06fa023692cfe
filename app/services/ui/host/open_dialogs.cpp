#include "services/ui/host/open_dialogs.h"

#include <QPointer>
#include <algorithm>
#include <vector>

namespace zk {
namespace {

// Three levels are the deepest nesting the program plans for (a dialog that
// opens a dialog that opens a message box), but the stack grows, so a deeper
// nesting still counts every open dialog.
std::vector<QPointer<QWidget>>& stack() {
  static std::vector<QPointer<QWidget>> s;
  return s;
}

}  // namespace

void DialogStackPush(QWidget* form) { stack().emplace_back(form); }

void DialogStackPop() {
  if (!stack().empty()) stack().pop_back();
}

bool DialogIsOpen() { return !stack().empty(); }

int DialogStackCount() { return static_cast<int>(stack().size()); }

QWidget* DialogStackTop() { return stack().empty() ? nullptr : stack().back().data(); }

bool DialogStackHolds(const QWidget* form) {
  const auto& s = stack();
  return std::any_of(s.begin(), s.end(), [form](const QPointer<QWidget>& p) { return p.data() == form; });
}

void DialogStackReset() {
  auto& s = stack();
  s.erase(std::remove_if(s.begin(), s.end(), [](const QPointer<QWidget>& p) { return p.isNull(); }), s.end());
}

}  // namespace zk
