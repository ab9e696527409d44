#pragma once

#include <optional>
#include <string>

#include "framework/controls/control.h"

namespace qev::fw {

enum class TEditCharCase { Normal, Upper, Lower };

// A one-line text edit (edt).
class Edit : public Control {
 public:
  using Control::Control;
  const char* KindName() const override { return "Edit"; }
  bool Focusable() const override { return true; }
  bool AcceptsInput() const override { return !ReadOnly; }
  // Typed text: the case rule applied, cut at MaxLength (the edit takes no
  // more characters), then set with OnChange.
  void UserInput(const std::string& text) override;
  std::string Text() const override;
  void Clear(Notify notify = Notify::Yes) { SetText("", notify); }

  void SetTypingPreview(std::optional<std::string> soFar) override { typing_ = std::move(soFar); }

  int MaxLength = 0;  // characters; 0 = no limit
  TEditCharCase CharCase = TEditCharCase::Normal;
  bool ReadOnly = false;

 protected:
  // The case rule and the length limit applied to typed text.
  std::string Normalise(const std::string& typed, int maxLength) const;
  const std::optional<std::string>& Typing() const { return typing_; }

 private:
  std::optional<std::string> typing_;
};

}  // namespace qev::fw
