#pragma once
// The dialogs of the polynomial set-up (order of fit, method) and its wait
// window, for the set-up that the fit list runs before showing fit 9.

#include <memory>

#include "analysis/poly_setup.h"
#include "shell/message_window.h"
#include "tui/application.h"

namespace shell {

class ShellPolyUi : public qx::PolySetupUi {
 public:
  // The dialogs and the wait window show on `app`.
  explicit ShellPolyUi(tui::Application& app) : app_(app) {}
  std::optional<std::string> AskOrder(const std::string& label, int max_order) override;
  qx::PolyMethod AskMethod() override;
  void ShowError(const std::string& message) override;
  void OpenWaitWindow(const std::string& line1, const std::string& line2) override;
  void CloseWaitWindow() override;

 private:
  tui::Application& app_;
  std::unique_ptr<MessageWindow> wait_;
};

}  // namespace shell
