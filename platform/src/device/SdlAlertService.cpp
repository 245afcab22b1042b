#include "platform/device/SdlAlertService.hpp"

#include <SDL.h>

#include <string>
#include <utility>

#include "platform/log/Log.hpp"

namespace platform {

SdlAlertService::SdlAlertService() : SdlAlertService(Options{}) {}

SdlAlertService::SdlAlertService(Options options) : options_(std::move(options)) {}

void SdlAlertService::show(AlertRequest request, AlertAnswer onAnswer) {
  checkAlertRequest(request);
  const int last = static_cast<int>(request.buttons.size()) - 1;
  const std::optional<int> chosen = options_.presenter ? options_.presenter(request) : present(request);
  const int unchosen = request.reportsDismissal ? kAlertDismissed : last;
  const int index = chosen && *chosen >= 0 && *chosen <= last ? *chosen : unchosen;
  if (!onAnswer) return;
  if (options_.defer) {
    options_.defer([onAnswer = std::move(onAnswer), index] { onAnswer(index); });
  } else {
    queue_.push_back({std::move(onAnswer), index});
  }
}

void SdlAlertService::pump() {
  std::vector<Answer> due;
  due.swap(queue_);
  for (Answer& answer : due) answer.onAnswer(answer.buttonIndex);
}

std::optional<int> SdlAlertService::present(const AlertRequest& request) const {
  const int count = static_cast<int>(request.buttons.size());
  // SDL lays the buttons out in the order given; button ids are our indexes. Escape picks the
  // last button, except on an alert that reports dismissals: there it closes the box unanswered
  // (the rating prompt's last button is "never ask again", too much for a stray Escape).
  std::vector<SDL_MessageBoxButtonData> buttons(request.buttons.size());
  for (int i = 0; i < count; ++i) {
    Uint32 flags = 0;
    if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (i == count - 1 && !request.reportsDismissal) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons[i] = SDL_MessageBoxButtonData{flags, i, request.buttons[i].c_str()};
  }
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  data.window = options_.parentWindowId != 0 ? SDL_GetWindowFromID(options_.parentWindowId) : nullptr;
  data.title = request.title.c_str();
  data.message = request.message.c_str();
  data.numbuttons = count;
  data.buttons = buttons.data();
  int chosen = -1;
  if (SDL_ShowMessageBox(&data, &chosen) != 0) {
    log::warn(std::string("cannot show an alert: ") + SDL_GetError());
    return std::nullopt;
  }
  return chosen;  // -1 when the box was closed without a button
}

}  // namespace platform
