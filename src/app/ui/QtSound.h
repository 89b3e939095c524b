#pragma once
// The Sound service of the program: Qt Multimedia, silent when there is no audio device.
#include <memory>

#include "settings/Services.h"

class QMediaPlayer;
class QAudioOutput;

class TQtSound : public Sound {
 public:
  TQtSound();
  ~TQtSound() override;
  void Play(const std::string& fileName) override;

 private:
  std::unique_ptr<QMediaPlayer> player_;
  std::unique_ptr<QAudioOutput> output_;
};
