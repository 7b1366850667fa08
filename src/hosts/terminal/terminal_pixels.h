#pragma once
// Pixel output for the graphics screens, on terminals that can show images: the frame buffer as a
// sixel image or through the kitty graphics protocol, and the start-up probe that finds out which of
// the two (if either) the terminal speaks. Pure, so that the byte strings are tested without a terminal.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/graphics.h"

namespace skykit::hosts {

// A frame buffer of colour indexes (at most 16 colours) as the encoders read it.
struct IndexedImage {
  int width = 0;
  int height = 0;
  const std::vector<pc::Rgb>* palette = nullptr;
  const std::uint8_t* pixels = nullptr;  // width * height indexes, row after row

  static IndexedImage Of(const pc::GraphicsAdapter& g) {
    return {g.width(), g.height(), &g.palette(), g.pixels().data()};
  }
};

// A DCS sixel image of `image`, every pixel drawn as `scale` x `scale` pixels.
std::string EncodeSixel(const IndexedImage& image, int scale = 1);

// The kitty id of the one image the host shows; sending it again replaces the previous frame.
constexpr int kKittyImageId = 1;

// The kitty commands that show `image` at the cursor (which they leave where it is), replacing the
// previous frame: 24-bit RGB sent in chunks of at most 4096 base64 bytes, replies suppressed.
std::string EncodeKitty(const IndexedImage& image, int scale = 1);
// Removes the image from the screen.
std::string KittyRemove();

// Draws the mouse pointer, an arrow with its tip at frame buffer pixel (x, y), into `pixels` (an
// image of `width` x `height` in `palette`): white inside a black outline, in the palette's nearest.
void DrawPointerArrow(std::vector<std::uint8_t>& pixels, int width, int height, const std::vector<pc::Rgb>& palette,
                      int x, int y);

// Where an image sits on the terminal: its top-left cell (0-based), its scale, and the terminal's cell
// size in pixels.
struct PixelPlacement {
  int left = 0, top = 0;
  int scale = 1;
  int cell_w = 0, cell_h = 0;
};

// The terminal cells the cell size stands for when the terminal did not say.
constexpr int kAssumedCellWidth = 8;
constexpr int kAssumedCellHeight = 16;

// The frame buffer pixel under the centre of terminal cell (col0, row0) of an image of `width` x
// `height` placed so; false outside the image.
bool PixelForCell(const PixelPlacement& at, int width, int height, int col0, int row0, int* x, int* y);

// How graphics screens are shown.
enum class PixelMethod { kBlocks, kKitty, kSixel };

// The queries sent at start-up: a kitty graphics query (unless `ask_kitty` is false), the cell size in
// pixels, and Primary Device Attributes last, which every terminal answers (so its reply ends the wait).
std::string PixelProbeQuery(bool ask_kitty = true);

// Whether to send the kitty query to this terminal: not inside tmux or screen, which pass no kitty
// images and take the query's APC string for the pane's title (it then shows in the status bar).
bool AsksForKitty(const char* term, const char* tmux_env, const char* sty_env);

// Reads the terminal's answers to PixelProbeQuery out of its input. Everything else (keys typed
// meanwhile, replies it does not know) is handed back in order for the key decoder.
class PixelProbe {
 public:
  // How long to wait for the Device Attributes reply before giving up.
  static constexpr int kTimeoutMs = 200;

  // Takes bytes read from the terminal; returns those that are not part of an answer.
  std::string Feed(std::string_view bytes);
  // The wait is over (answered or timed out): the bytes of an unfinished sequence are not an answer.
  std::string Finish();

  bool answered() const { return answered_; }  // the Device Attributes reply came
  bool kitty() const { return kitty_; }
  bool sixel() const { return sixel_; }
  int cell_width() const { return cell_w_; }  // pixels, 0 when unknown
  int cell_height() const { return cell_h_; }

 private:
  enum class Match { kPrefix, kComplete, kNot };
  Match Classify() const;
  void Take();

  std::string pending_;
  bool answered_ = false, kitty_ = false, sixel_ = false;
  int cell_w_ = 0, cell_h_ = 0;
};

// The method to use: SKYKIT_GRAPHICS (kitty, sixel or blocks) when set to one of those, else the best
// the terminal said it has.
PixelMethod ChoosePixelMethod(const char* env, bool kitty, bool sixel);

// The largest whole scale at which a `width` x `height` image fits a page of `cols` x `rows` cells of
// `cell_w` x `cell_h` pixels; 1 when the cell size is unknown or nothing larger fits.
int PixelScale(int width, int height, int cols, int rows, int cell_w, int cell_h);

}  // namespace skykit::hosts
