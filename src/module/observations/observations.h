#pragma once

namespace qev::module {

class TfrmOrcaFesta;

// The internal and external observations of the quote (observations/). Its
// detail lists are InternalObsList and ExternalObsList
// (observations/observation_lists.h).
class Observations {
 public:
  explicit Observations(TfrmOrcaFesta& screen) : f(screen) {}

 private:
  [[maybe_unused]] TfrmOrcaFesta& f;
};

}  // namespace qev::module
