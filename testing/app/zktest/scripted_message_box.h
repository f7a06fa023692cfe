// The program's message boxes answered by script instead of shown: every
// request is kept, and each is answered with the next of the given answers
// (the last one repeats). Boxes are shown again when it goes out of scope.
#pragma once

#include <QStringList>
#include <vector>

#include "services/core/hooks/scoped_hooks.h"
#include "services/ui/msgbox/message_box.h"

namespace zk::test {

class ScriptedMessageBox {
 public:
  explicit ScriptedMessageBox(std::vector<int16_t> answers = {kMsgOk}) : answers_(std::move(answers)) {
    hooks_->answer = [this](const MsgBoxRequest& request) {
      requests_.push_back(request);
      if (answers_.empty()) return kMsgNone;
      const size_t i = std::min(requests_.size(), answers_.size()) - 1;
      return answers_[i];
    };
  }

  const std::vector<MsgBoxRequest>& requests() const { return requests_; }
  // "helpId: text" of each box, in order.
  QStringList shown() const {
    QStringList out;
    for (const MsgBoxRequest& r : requests_) out << QString::number(r.helpId) + ": " + r.text;
    return out;
  }

 private:
  std::vector<int16_t> answers_;
  std::vector<MsgBoxRequest> requests_;
  ScopedHooks<MsgBoxHooks> hooks_{msgBoxHooks()};
};

}  // namespace zk::test
