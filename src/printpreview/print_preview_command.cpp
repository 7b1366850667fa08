#include "printpreview/print_preview.h"

#include <cstdio>
#include <exception>
#include <new>

#include "pc/bounded_read.h"
#include "pc/visible_text.h"

namespace skykit::printpreview {

namespace {

int Preview(const std::vector<std::string>& args) {
  std::string in, out;
  for (std::size_t k = 0; k < args.size(); ++k) {
    if ((args[k] == "-o" || args[k] == "--output") && k + 1 < args.size())
      out = args[++k];
    else if (in.empty())
      in = args[k];
    else {
      std::fprintf(stderr,
                   "skykit print-preview: unexpected argument %s; skykit print-preview --help shows the usage\n",
                   pc::text::Visible(args[k]).c_str());
      return 2;
    }
  }
  if (in.empty() || out.empty()) {
    std::fprintf(stderr, "skykit print-preview: %s; skykit print-preview --help shows the usage\n",
                 in.empty() ? "no printer stream FILE named" : "no -o FILE.png named");
    return 2;
  }
  // A folder, a device or a pipe is refused unread, and a stream longer than the pages drawn is too.
  constexpr std::size_t kLimit = kMaxPreviewPages * kMaxPageBytes;
  const pc::HostFileRead read = pc::ReadHostFileAtMost(in, kLimit);
  if (!read.ok()) {
    std::fprintf(stderr, "skykit print-preview: %s %s\n", pc::text::Visible(in).c_str(),
                 pc::Describe(read.status, kLimit).c_str());
    return 2;
  }
  const std::string& stream = read.bytes;
  std::string error;
  if (!WritePrintoutPng(stream, out, &error)) {
    std::fprintf(stderr, "skykit print-preview: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int PrintPreviewMain(const std::vector<std::string>& args) {
  try {
    return Preview(args);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "print-preview: out of memory\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "print-preview: %s\n", pc::text::Visible(e.what()).c_str());
  }
  return 2;
}

}  // namespace skykit::printpreview
