#include "school/question_bank.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <sstream>

#include "console/console.h"
#include "pc/ascii.h"

namespace skykit::school {
namespace {

constexpr std::string_view kRecordHeading = "SKYKIT KNOWLEDGE TEST RESULT";

bool BeginsWith(std::string_view line, char c) { return !line.empty() && line.front() == c; }

// The text after a "%NAME " tag, or nullopt when the line has another tag.
std::optional<std::string_view> Tagged(std::string_view line, std::string_view tag) {
  if (!line.starts_with(tag)) return std::nullopt;
  line.remove_prefix(tag.size());
  if (!line.empty() && !pc::text::IsBlank(line.front())) return std::nullopt;
  return pc::text::Trim(line);
}

std::vector<std::string> Lines(std::string_view file) {
  std::vector<std::string> lines;
  while (!file.empty()) {
    const std::size_t end = file.find('\n');
    std::string line(file.substr(0, end));
    file = end == std::string_view::npos ? std::string_view{} : file.substr(end + 1);
    console::Console::TrimControl(line, 3);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

std::string QuestionNotes::WhyText() const {
  std::string text;
  for (const auto& line : why) {
    if (!text.empty()) text += ' ';
    text += line;
  }
  return text;
}

bool IsQuestionHeader(std::string_view line) {
  std::size_t digits = 0;
  while (digits < line.size() && pc::text::IsDigit(line[digits])) ++digits;
  return digits > 0 && digits < line.size() && line[digits] == '!';
}

bool AddNoteLine(QuestionNotes& notes, std::string_view line) {
  if (auto text = Tagged(line, "%SUBJECT")) {
    notes.subject = pc::text::Upper(*text);
  } else if (auto ref = Tagged(line, "%REF")) {
    notes.ref = std::string(*ref);
  } else if (auto why = Tagged(line, "%WHY")) {
    notes.why.emplace_back(*why);
  } else {
    return false;
  }
  return true;
}

std::vector<BankQuestion> ParseQuestionBank(std::string_view file) {
  std::vector<BankQuestion> bank;
  std::optional<BankQuestion> open;  // a block read up to its "@" line
  bool closed = false;               // the last block's "@" line has been read: notes may follow
  for (std::string line : Lines(file)) {
    if (IsQuestionHeader(line)) {
      int number = 0;
      for (std::size_t i = 0; line[i] != '!'; ++i) number = std::min(number * 10 + (line[i] - '0'), 999999);
      open = BankQuestion{.number = number};
      closed = false;
    }
    if (closed) {
      AddNoteLine(bank.back().notes, line);
      continue;
    }
    if (!open) continue;
    console::Console::RemoveChars(line, "!");
    if (BeginsWith(line, '#')) {
      const auto field = console::Console::FindField(line, ":", 2);
      open->answer = field.length > 0 ? line.substr(static_cast<std::size_t>(field.start - 1),
                                                    static_cast<std::size_t>(field.length))
                                      : std::string{};
    } else if (BeginsWith(line, '@')) {
      console::Console::RemoveChars(line, "@");
      open->title = line;
      bank.push_back(std::move(*open));
      open.reset();
      closed = true;
    } else {
      open->shown.push_back(line);
    }
  }
  return bank;
}

std::string SubjectOf(const BankQuestion& question) {
  return question.notes.subject.empty() ? "GENERAL" : question.notes.subject;
}

std::vector<int> DrawExam(const std::vector<BankQuestion>& bank, std::size_t count, std::mt19937& random) {
  count = std::min(count, bank.size());
  // The subjects in the order they first appear, each with its questions.
  std::vector<std::string> subjects;
  std::map<std::string, std::vector<int>> by_subject;
  for (std::size_t i = 0; i < bank.size(); ++i) {
    const std::string subject = SubjectOf(bank[i]);
    if (!by_subject.count(subject)) subjects.push_back(subject);
    by_subject[subject].push_back(static_cast<int>(i));
  }
  // Shares in whole questions: each subject's exact share rounded down, then one more to those with
  // the largest remainders (the earlier subject first on a tie) until `count` are drawn.
  std::vector<std::size_t> share(subjects.size());
  std::vector<std::pair<std::size_t, std::size_t>> remainders;  // (remainder * bank size, subject)
  std::size_t given = 0;
  for (std::size_t s = 0; s < subjects.size(); ++s) {
    const std::size_t exact = count * by_subject[subjects[s]].size();
    share[s] = exact / bank.size();
    given += share[s];
    remainders.emplace_back(exact % bank.size(), s);
  }
  std::stable_sort(remainders.begin(), remainders.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t k = 0; given < count; ++k, ++given) ++share[remainders[k].second];

  std::vector<int> drawn;
  for (std::size_t s = 0; s < subjects.size(); ++s) {
    std::vector<int> pool = by_subject[subjects[s]];
    std::shuffle(pool.begin(), pool.end(), random);
    drawn.insert(drawn.end(), pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(share[s]));
  }
  std::shuffle(drawn.begin(), drawn.end(), random);
  return drawn;
}

ExamRecord ScoreExam(const std::vector<BankQuestion>& bank, const std::vector<int>& asked, const std::string& answers) {
  ExamRecord r;
  // The subjects in the bank's order, whatever order the questions were asked in.
  for (const auto& q : bank) {
    const std::string subject = SubjectOf(q);
    if (std::none_of(r.subjects.begin(), r.subjects.end(),
                     [&](const SubjectScore& s) { return s.subject == subject; })) {
      r.subjects.push_back({subject, 0, 0});
    }
  }
  for (std::size_t k = 0; k < asked.size(); ++k) {
    const BankQuestion& q = bank[static_cast<std::size_t>(asked[k])];
    const bool right = k < answers.size() && answers[k] != ' ' && std::string(1, answers[k]) == q.answer;
    auto& s = *std::find_if(r.subjects.begin(), r.subjects.end(),
                            [&](const SubjectScore& x) { return x.subject == SubjectOf(q); });
    ++s.asked;
    ++r.asked;
    if (right) {
      ++s.right;
      ++r.right;
    } else {
      r.missed.push_back(q.number);
    }
  }
  std::erase_if(r.subjects, [](const SubjectScore& s) { return s.asked == 0; });
  return r;
}

std::string FormatExamRecord(const ExamRecord& r) {
  std::string out = std::string(kRecordHeading) + "\r\n";
  out += "TAKEN " + r.taken + "\r\n";
  out += std::string("KIND ") + (r.retake ? "RETAKE" : "TEST") + "\r\n";
  out += "SCORE " + std::to_string(r.right) + " " + std::to_string(r.asked) + "\r\n";
  out += "TIME " + std::to_string(r.seconds_used) + " " + std::to_string(r.seconds_allowed) + "\r\n";
  for (const auto& s : r.subjects) {
    out += "SUBJECT " + s.subject + " " + std::to_string(s.asked) + " " + std::to_string(s.right) + "\r\n";
  }
  out += "MISSED";
  for (int n : r.missed) out += " " + std::to_string(n);
  return out + "\r\n";
}

std::optional<ExamRecord> ParseExamRecord(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string line;
  if (!std::getline(in, line) || std::string_view(pc::text::TrimRight(line, "\r")) != kRecordHeading)
    return std::nullopt;
  ExamRecord r;
  bool scored = false;
  while (std::getline(in, line)) {
    std::istringstream words{std::string(pc::text::TrimRight(line, "\r"))};
    std::string tag;
    words >> tag;
    if (tag == "TAKEN") {
      std::getline(words >> std::ws, r.taken);
    } else if (tag == "KIND") {
      std::string kind;
      words >> kind;
      r.retake = kind == "RETAKE";
    } else if (tag == "SCORE") {
      scored = static_cast<bool>(words >> r.right >> r.asked);
    } else if (tag == "TIME") {
      words >> r.seconds_used >> r.seconds_allowed;
    } else if (tag == "SUBJECT") {
      SubjectScore s;
      if (words >> s.subject >> s.asked >> s.right) r.subjects.push_back(s);
    } else if (tag == "MISSED") {
      for (int n; words >> n;) r.missed.push_back(n);
    }
  }
  if (!scored || r.right < 0 || r.asked < r.right) return std::nullopt;
  return r;
}

std::string ClockText(int seconds) {
  seconds = std::max(seconds, 0);
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace skykit::school
