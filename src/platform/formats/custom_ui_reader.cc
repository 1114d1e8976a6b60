#include "platform/formats/custom_ui_reader.h"

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <memory>
#include <new>

#include "platform/formats/custom_ui_schemas.h"

namespace vantry::formats {
namespace {

// No network, no DTD or external entity is loaded; entities stay within
// libxml2's default expansion limits.
constexpr int kParseOptions = XML_PARSE_NONET;

// The first error libxml2 reports during a call, with its line.
struct FirstError {
  std::string text;

  static void Collect(void* data, xmlErrorPtr error) {
    auto* first = static_cast<FirstError*>(data);
    if (error == nullptr || !first->text.empty()) return;
    std::string message = error->message != nullptr ? error->message : "invalid document";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
      message.pop_back();
    }
    first->text =
        error->line > 0 ? "line " + std::to_string(error->line) + ": " + message : message;
  }
};

// Sends libxml2's global error reports to `first` while it lives, then
// gives them back to whoever had them.
class ErrorCapture {
 public:
  explicit ErrorCapture(FirstError* first)
      : previous_(xmlStructuredError), previous_context_(xmlStructuredErrorContext) {
    xmlSetStructuredErrorFunc(first, FirstError::Collect);
  }
  ~ErrorCapture() { xmlSetStructuredErrorFunc(previous_context_, previous_); }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

 private:
  xmlStructuredErrorFunc previous_;
  void* previous_context_;
};

struct DocumentFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct SchemaFree {
  void operator()(xmlSchema* schema) const { xmlSchemaFree(schema); }
};
struct ValidFree {
  void operator()(xmlSchemaValidCtxt* context) const { xmlSchemaFreeValidCtxt(context); }
};
struct SchemaParserFree {
  void operator()(xmlSchemaParserCtxt* context) const { xmlSchemaFreeParserCtxt(context); }
};

using Schema = std::unique_ptr<xmlSchema, SchemaFree>;

// One schema, compiled on first use for the life of the process.
xmlSchema* CompiledSchema(CustomUiNamespace name_space, std::string& error) {
  static Schema schemas[2];
  static std::string failures[2];
  const int index = name_space == kCustomUi2006 ? 0 : 1;
  if (!schemas[index] && failures[index].empty()) {
    const std::string_view text = index == 0 ? kCustomUi2006Schema : kCustomUi2009Schema;
    FirstError first;
    const ErrorCapture capture(&first);
    std::unique_ptr<xmlSchemaParserCtxt, SchemaParserFree> parser(
        xmlSchemaNewMemParserCtxt(text.data(), static_cast<int>(text.size())));
    if (parser) {
      xmlSchemaSetParserStructuredErrors(parser.get(), FirstError::Collect, &first);
      schemas[index].reset(xmlSchemaParse(parser.get()));
    }
    if (!schemas[index]) {
      failures[index] = "the customUI schema does not compile: " +
                        (first.text.empty() ? std::string("out of memory") : first.text);
    }
  }
  error = failures[index];
  return schemas[index].get();
}

bool IsElement(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && node->name != nullptr &&
         xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(name));
}

std::string Attribute(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
  if (value == nullptr) return {};
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

void ReadCommands(const xmlNode* root, CustomUi& out) {
  for (const xmlNode* part = root->children; part != nullptr; part = part->next) {
    if (!IsElement(part, "commands")) continue;
    for (const xmlNode* node = part->children; node != nullptr; node = node->next) {
      if (!IsElement(node, "command")) continue;
      CustomUiCommand command;
      command.id_mso = Attribute(node, "idMso");
      command.on_action = Attribute(node, "onAction");
      command.get_enabled = Attribute(node, "getEnabled");
      if (xmlHasNsProp(node, reinterpret_cast<const xmlChar*>("enabled"), nullptr) != nullptr) {
        // The schema let only xsd:boolean through: "true", "false", "1", "0".
        const std::string enabled = Attribute(node, "enabled");
        command.enabled = enabled == "true" || enabled == "1";
      }
      out.commands.push_back(std::move(command));
    }
  }
}

class Reader final : public CustomUiApi {
 public:
  bool Parse(std::string_view xml, unsigned accepted, CustomUi& out,
             std::string& error) const noexcept override {
    try {
      out = CustomUi{};
      error.clear();
      if (xml.size() > kMaxCustomUiBytes) {
        error = "the customUI is longer than 4 MiB";
        return false;
      }
      FirstError first;
      const ErrorCapture capture(&first);
      const std::unique_ptr<xmlDoc, DocumentFree> doc(xmlReadMemory(
          xml.data(), static_cast<int>(xml.size()), "customUI.xml", "UTF-8", kParseOptions));
      const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
      if (root == nullptr) {
        error = first.text.empty() ? "the customUI is no XML document" : first.text;
        return false;
      }
      const char* uri = root->ns != nullptr && root->ns->href != nullptr
                            ? reinterpret_cast<const char*>(root->ns->href)
                            : "";
      const std::string_view name_space = uri;
      if (name_space == kCustomUi2006Uri && (accepted & kCustomUi2006) != 0) {
        out.name_space = kCustomUi2006;
      } else if (name_space == kCustomUi2009Uri && (accepted & kCustomUi2009) != 0) {
        out.name_space = kCustomUi2009;
      } else {
        error = "line " + std::to_string(root->line) + ": the root element is not a customUI " +
                "of a namespace this version knows (" +
                (name_space.empty() ? std::string("no namespace") : std::string(name_space)) + ")";
        return false;
      }
      xmlSchema* schema = CompiledSchema(out.name_space, error);
      if (schema == nullptr) return false;
      const std::unique_ptr<xmlSchemaValidCtxt, ValidFree> valid(xmlSchemaNewValidCtxt(schema));
      if (!valid) {
        error = "out of memory";
        return false;
      }
      xmlSchemaSetValidStructuredErrors(valid.get(), FirstError::Collect, &first);
      if (xmlSchemaValidateDoc(valid.get(), doc.get()) != 0) {
        error = first.text.empty() ? "the customUI breaks its schema" : first.text;
        return false;
      }
      ReadCommands(root, out);
      return true;
    } catch (const std::bad_alloc&) {
      error = "out of memory";
      return false;
    }
  }
};

}  // namespace

const CustomUiApi& CustomUiReaderApi() {
  static const Reader reader;
  return reader;
}

}  // namespace vantry::formats
