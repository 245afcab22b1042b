#pragma once

#include "achievement/ACHHandler.hpp"

namespace platform {
class GameService;
}

namespace coravelle {

// The handler for the phones' and tablets' store game service.
class AndroidACH : public ACHHandler {
 public:
  explicit AndroidACH(platform::GameService& service) : service_(service) {}
  ~AndroidACH() override;

  void init() override;
  void signOut() override;
  void signIn() override;
  void unlock(const std::string& id) override;
  void showAchievement() override;
  bool isSignedIn() const override;

 private:
  void raise(const char* type);

  platform::GameService& service_;
  bool listening_ = false;
};

}  // namespace coravelle
