#pragma once
// A stand-in drawing server that answers the drawing calls of the export like the real one would, and
// records every call. Tests register it under the server's name and inspect the log and the objects.
//
// Object model: every create, import or duplicate makes a new object with a new static id and makes it
// the selection; the other calls act on the selection. Coordinates are list units, y up. A call that
// needs a selection when there is none, an unknown method, an unknown style or object id raises
// TvException, and so does the call chosen by FailAt.
#include <map>
#include <string>
#include <vector>

#include "platform/Automation.h"

class RecordingCorelServer : public AutomationObject {
 public:
  struct Look {
    double outlineWidth = 0;
    int32_t outlineColor[5] = {0, 0, 0, 0, 0};  // model (3 CMYK, 5 RGB) and components
    bool filled = false;
    int32_t fillColor[5] = {0, 0, 0, 0, 0};
    std::vector<OleVariant> outlineMisc;
    std::string font;
    int32_t fontStyle = 7;
    int32_t fontSize = 0;  // tenths of a point
    std::string style;     // last style applied
  };
  struct Object {
    int32_t id = 0;
    std::string type;  // rectangle, ellipse, polygon, text, curve, picture
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // y up: top > bottom
    std::string text;                                   // text; file name of a picture
    std::vector<std::pair<int32_t, int32_t>> points;    // a curve
    bool closed = false;
    int32_t sides = 0;
    int32_t roundness[4] = {0, 0, 0, 0};
    int32_t container = 0;  // PlaceInside
    int32_t placeDx = 0, placeDy = 0;
    Look look;
    bool deleted = false;
  };

  RecordingCorelServer();

  OleVariant Invoke(const std::string& method, std::vector<OleVariant>& args) override;

  // Every call in order, as Name(arg, arg, ...), strings quoted.
  const std::vector<std::string>& Log() const { return log_; }
  // The live objects in creation order (deleted ones excluded).
  std::vector<const Object*> Objects() const;
  const Object* Find(int32_t id) const;
  const Object* Selection() const;
  bool HasStyle(const std::string& name) const { return styles_.count(name) > 0; }
  const Look* Style(const std::string& name) const;

  // The n-th call (1-based) raises; 0 never.
  void FailAt(int n) { failAt_ = n; }
  // Registers a factory under the name that hands out servers sharing this one's state.
  static void RegisterShared(const std::string& progId, RecordingCorelServer* server);

 private:
  Object& Sel(const std::string& method);
  Object& NewObject(const std::string& type);
  void SizeOf(const Object& o, int32_t& w, int32_t& h) const;

  std::vector<std::string> log_;
  std::vector<Object> objects_;
  std::map<std::string, Look> styles_;
  int32_t selection_ = 0;
  int32_t nextId_ = 1;
  int32_t storedColor_[5] = {5, 0, 0, 0, 0};
  bool drawingCurve_ = false;
  Object curve_;
  int failAt_ = 0;
  int calls_ = 0;
};
