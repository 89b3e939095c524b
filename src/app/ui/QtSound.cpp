#include "app/ui/QtSound.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "settings/GlobalOption.h"

TQtSound::TQtSound() = default;
TQtSound::~TQtSound() = default;

void TQtSound::Play(const std::string& fileName) {
  if (fileName.empty() || QMediaDevices::audioOutputs().isEmpty()) return;
  // A name without a folder is looked for in the program folder.
  std::string name = fileName;
  if (!FileExists(name) && FileNameOnly(name) == name) name = JoinPath(GlobalOption.ExeDir, name);
  auto path = FindExistingFile(name);
  if (!path) return;
  if (!player_) {
    player_ = std::make_unique<QMediaPlayer>();
    output_ = std::make_unique<QAudioOutput>();
    player_->setAudioOutput(output_.get());
  }
  player_->stop();
  player_->setSource(QUrl::fromLocalFile(QString::fromStdString(path->string())));
  player_->play();
}
