/*
 * Lookups go through Content(), which parses the resource on first need and then serves the cached
 * table. CreateContent loads, parses and checks the document before AddContent fills the table for
 * the language in force. The state is static, so a language change affects every later lookup, and
 * strings already handed out keep their old words.
 */
#include "hud/localization/localization_text.h"

#include <utility>

#include "platform/core/log.h"

void LocalizationText::SetLanguage(std::string_view language) {
  // At the start this also returns for "EN" with nothing built yet; the first lookup then builds
  // the table.
  if (language == language_) return;
  language_ = language;
  CreateContent();
}

std::string LocalizationText::getText(std::string_view key) {
  const Table& table = Content();
  auto it = table.find(std::string(key));
  if (it == table.end() || it->second.empty()) {
    std::string missing(key);
    missing += '[';
    missing += language_;
    missing += "] No Text defined";
    return missing;
  }
  return it->second;
}

const LocalizationText::Table& LocalizationText::Content() {
  if (content_.empty()) CreateContent();
  return content_;
}

void LocalizationText::CreateContent() {
  // An empty loader counts as an unreadable resource, because calling an empty std::function would
  // throw.
  std::optional<std::string> text = loader_ ? loader_(kResourceName) : std::nullopt;
  if (!text) {
    content_.clear();
    ReportFailure("ERROR: the text table \"" + std::string(kResourceName) + "\" cannot be read");
    return;
  }
  ++parse_count_;
  quor::XmlDocument document(*text);
  // Texts of the previous language must not show under the new code, so a
  // broken table leaves nothing behind.
  content_.clear();
  if (!document.Ok()) {
    ReportFailure("ERROR: the text table \"" + std::string(kResourceName) +
                  "\" is not well-formed XML: " + document.Error());
    return;
  }
  const quor::XmlNode* container = document.List();
  if (!container) {
    ReportFailure("ERROR: the text table \"" + std::string(kResourceName) +
                  "\" has no container element under its root");
    return;
  }
  AddContent(*container);
  // A good parse forgets the last failure, so the same fault is logged again if it comes back
  // later.
  last_failure_.clear();
}

void LocalizationText::AddContent(const quor::XmlNode& container) {
  for (const quor::XmlNode* node = container.first_node(); node; node = node->next_sibling()) {
    if (quor::LocalName(*node) != "TextKey") continue;
    std::string key(quor::AttributeValue(*node, "name"));
    const quor::XmlNode* entry = quor::FirstChildNamed(*node, language_);
    // A key without an entry for this language is not stored, so getText answers "key[FR] No Text
    // defined" and a later duplicate counts as the first.
    if (!entry) continue;
    std::string text = quor::InnerText(*entry);
    auto it = content_.find(key);
    if (it == content_.end()) {
      if (text.empty()) text = "No Text for " + key + " found";
      content_.emplace(std::move(key), std::move(text));
    } else {
      // The first text is lost too: a second or third definition leaves this message in its place.
      it->second = key + " has been found multiple times in the XML allowed only once!";
    }
  }
}

void LocalizationText::SetTextLoader(quor::TextLoader loader) {
  loader_ = std::move(loader);
}

void LocalizationText::Reset() {
  content_.clear();
  language_ = "EN";
  loader_ = quor::LoadTextResource;
  parse_count_ = 0;
  last_failure_.clear();
}

// A broken table is rebuilt at every lookup; say so once, not once a label.
void LocalizationText::ReportFailure(const std::string& line) {
  if (line == last_failure_) return;
  last_failure_ = line;
  engine::Log(line);
}
