#include "shell/CompoundString.h"

#include <cstring>

namespace {

const char renditionTag[] = "rendition1";

XmString generate(const char *text)
{
    return XmStringGenerate((XtPointer) text, nullptr, XmCHARSET_TEXT, (XmStringTag) renditionTag);
}

// The string that XmStringGenerate makes of a text without tabs and line
// breaks, put together from its four components. Parsing goes through the
// locale character by character, which is most of a large directory's fill.
XmString assemble(const char *text, size_t length)
{
    const char *charset = XmFONTLIST_DEFAULT_TAG;
    XmString begin = XmStringComponentCreate(XmSTRING_COMPONENT_RENDITION_BEGIN, sizeof renditionTag - 1,
                                             (XtPointer) renditionTag);
    XmString tag = XmStringComponentCreate(XmSTRING_COMPONENT_CHARSET, (unsigned) strlen(charset),
                                           (XtPointer) charset);
    XmString body = XmStringComponentCreate(XmSTRING_COMPONENT_TEXT, (unsigned) length, (XtPointer) text);
    XmString end = XmStringComponentCreate(XmSTRING_COMPONENT_RENDITION_END, sizeof renditionTag - 1,
                                           (XtPointer) renditionTag);
    return XmStringConcatAndFree(XmStringConcatAndFree(begin, tag), XmStringConcatAndFree(body, end));
}

// Whether assembling gives exactly what XmStringGenerate gives here: tried
// once on a sample, so that another toolkit or locale never changes a label.
bool assemblingMatches()
{
    static int matches = -1;
    if (matches == -1) {
        const char sample[] = "-rw-r--r--  user  group  1234 Dec 14 12:00 file.name";
        XmString generated = generate(sample);
        XmString assembled = assemble(sample, sizeof sample - 1);
        matches = compoundStringBytes(generated) == compoundStringBytes(assembled);
        XmStringFree(generated);
        XmStringFree(assembled);
    }
    return matches == 1;
}

} // namespace

std::string compoundStringBytes(XmString string)
{
    unsigned char *bytes = nullptr;
    unsigned length = XmCvtXmStringToByteStream(string, &bytes);
    std::string stream((const char *) bytes, length);
    XtFree((char *) bytes);
    return stream;
}

XmString makeCompoundString(const char *text)
{
    size_t length = 0;
    for (; text[length] != '\0'; length++) {
        unsigned char c = (unsigned char) text[length];
        // Tabs, line breaks and every byte that the locale may read otherwise
        // are left to the toolkit's parser.
        if (c < 0x20 || c > 0x7e)
            return generate(text);
    }
    return assemblingMatches() ? assemble(text, length) : generate(text);
}
