/*
 * Lists a component's fields for the inspector by sending a visitor over them. ListingVisitor
 * sorts each field: plain values, enums and records become "name=value" lines in the text, set
 * references and asset paths become child entries, and lists go to either side by the kind of
 * their elements. ValueText supplies a value's text and hands records to RecordText, which uses a
 * new ValueText for each field, so nested records recurse. Fields arrive by mutable reference, but
 * none of the visitors here assigns to them.
 */
#include "devtools/inspector/FieldListing.h"

#include "devtools/inspector/InspectorEntities.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <cstdio>
#include <string_view>

namespace qel {

namespace InspectorText {

std::string Number(double value)
{
    // "%g" keeps six significant digits and drops trailing zeros: 0.1f prints as "0.1", 1234567 as
    // "1.23457e+06". Text of that length fits the buffer with room to spare.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

namespace {
template <class... T>
std::string Tuple(std::string_view prefix, T... values)
{
    std::string out(prefix);
    out += '(';
    bool first = true;
    // Widening each value to double gives the list one type, and the braces keep the order of the
    // arguments: Tuple("RGBA", 1, 0.5, 0, 1) gives "RGBA(1, 0.5, 0, 1)".
    for (const double v : {static_cast<double>(values)...}) {
        if (!first)
            out += ", ";
        out += Number(v);
        first = false;
    }
    return out + ')';
}
} // namespace

std::string Of(glm::vec2 v) { return Tuple("", v.x, v.y); }
std::string Of(glm::vec3 v) { return Tuple("", v.x, v.y, v.z); }
std::string Of(glm::vec4 v) { return Tuple("", v.x, v.y, v.z, v.w); }
// Prints w last, unlike glm's default quaternion constructor, which takes w first: the identity
// reads "(0, 0, 0, 1)".
std::string Of(const glm::quat& q) { return Tuple("", q.x, q.y, q.z, q.w); }
std::string Of(const Colour& c) { return Tuple("RGBA", c.r, c.g, c.b, c.a); }

std::string Of(const Rect& r)
{
    return "(x:" + Number(r.x) + ", y:" + Number(r.y) + ", width:" + Number(r.width) + ", height:" +
           Number(r.height) + ")";
}

} // namespace InspectorText

namespace {

bool IsPrefabPath(std::string_view path)
{
    return path.starts_with("prefabs/");
}

// The text form of one value; a reference gives the name of what it points at, a record its
// fields in braces. Used for list elements and record fields.
class ValueText final : public FieldVisitor {
public:
    // Each visit replaces the text, so one ValueText serves one value; callers here make a new one
    // each time.
    std::string text;

    void Visit(std::string_view, bool& v) override { text = v ? "True" : "False"; }
    void Visit(std::string_view, std::int32_t& v) override { text = std::to_string(v); }
    void Visit(std::string_view, std::int64_t& v) override { text = std::to_string(v); }
    void Visit(std::string_view, float& v) override { text = InspectorText::Number(v); }
    void Visit(std::string_view, double& v) override { text = InspectorText::Number(v); }
    void Visit(std::string_view, std::string& v) override { text = v; }
    void Visit(std::string_view, glm::vec2& v) override { text = InspectorText::Of(v); }
    void Visit(std::string_view, glm::vec3& v) override { text = InspectorText::Of(v); }
    void Visit(std::string_view, glm::vec4& v) override { text = InspectorText::Of(v); }
    void Visit(std::string_view, glm::quat& v) override { text = InspectorText::Of(v); }
    void Visit(std::string_view, Colour& v) override { text = InspectorText::Of(v); }
    void Visit(std::string_view, AssetPath& v) override { text = v.path; }
    void VisitEnum(std::string_view, EnumAccess& v) override
    {
        const std::int64_t value = v.Get();
        // The first enumerator with the value gives the name, so aliases show under the earlier
        // one. A value with no enumerator, such as 3 where only 1 and 2 are named, falls through
        // to its number.
        for (const EnumAccess::Enumerator& e : v.Enumerators())
            if (e.value == value) {
                text = std::string(e.name);
                return;
            }
        text = std::to_string(value);
    }
    void VisitRef(std::string_view, RefAccess& v) override
    {
        if (Component* c = v.CurrentComponent())
            text = ObjectText(*c);
        else if (SceneObject* o = v.CurrentObject())
            text = o->Name();
        else
            text.clear();
    }
    void VisitList(std::string_view, ListAccess& v) override
    {
        // A list inside a list or record shows just its element type and size; its elements are
        // not visited from here.
        text = v.ElementTypeName() + "[" + std::to_string(v.Size()) + "]";
    }
    void VisitRecord(std::string_view, RecordAccess& v) override
    {
        // A separate visitor joins the fields, since this one keeps only the last value visited. A
        // record with a=1 and a nested b holding c=2 gives "{a=1, b={c=2}}", one without fields
        // "{}".
        RecordText record;
        v.VisitFields(record);
        text = "{" + record.text + "}";
    }

    static std::string ObjectText(Component& c) { return c.Owner().Name() + " (" + std::string(c.TypeName()) + ")"; }

private:
    // "a=1, b=(0, 1)" for the fields of a record.
    class RecordText final : public FieldVisitor {
    public:
        std::string text;
        void Visit(std::string_view n, bool& v) override { Add(n, v); }
        void Visit(std::string_view n, std::int32_t& v) override { Add(n, v); }
        void Visit(std::string_view n, std::int64_t& v) override { Add(n, v); }
        void Visit(std::string_view n, float& v) override { Add(n, v); }
        void Visit(std::string_view n, double& v) override { Add(n, v); }
        void Visit(std::string_view n, std::string& v) override { Add(n, v); }
        void Visit(std::string_view n, glm::vec2& v) override { Add(n, v); }
        void Visit(std::string_view n, glm::vec3& v) override { Add(n, v); }
        void Visit(std::string_view n, glm::vec4& v) override { Add(n, v); }
        void Visit(std::string_view n, glm::quat& v) override { Add(n, v); }
        void Visit(std::string_view n, Colour& v) override { Add(n, v); }
        void Visit(std::string_view n, AssetPath& v) override { Add(n, v); }
        void VisitEnum(std::string_view n, EnumAccess& v) override { AddWith(n, [&](ValueText& t) { t.VisitEnum(n, v); }); }
        void VisitRef(std::string_view n, RefAccess& v) override { AddWith(n, [&](ValueText& t) { t.VisitRef(n, v); }); }
        void VisitList(std::string_view n, ListAccess& v) override { AddWith(n, [&](ValueText& t) { t.VisitList(n, v); }); }
        void VisitRecord(std::string_view n, RecordAccess& v) override
        {
            AddWith(n, [&](ValueText& t) { t.VisitRecord(n, v); });
        }

    private:
        template <class T>
        void Add(std::string_view n, T& v)
        {
            // T is the field's exact type, so overload resolution picks the matching Visit of
            // ValueText: a reference to a 32-bit integer can't bind to the 64-bit overload.
            AddWith(n, [&](ValueText& t) { t.Visit(n, v); });
        }
        template <class F>
        void AddWith(std::string_view n, F&& visit)
        {
            ValueText t;
            visit(t);
            // Every field adds at least its "=", so an empty text here means no field came before,
            // even when the first one's value was empty.
            if (!text.empty())
                text += ", ";
            text += std::string(n) + "=" + t.text;
        }
    };
};

// The listing of one component's fields.
class ListingVisitor final : public FieldVisitor {
public:
    ListingVisitor(Engine& engine, Component& component, FieldListing& out)
        : _engine(engine), _component(component), _out(out)
    {
    }

    void Visit(std::string_view n, bool& v) override { Plain(n, v); }
    void Visit(std::string_view n, std::int32_t& v) override { Plain(n, v); }
    void Visit(std::string_view n, std::int64_t& v) override { Plain(n, v); }
    void Visit(std::string_view n, float& v) override { Plain(n, v); }
    void Visit(std::string_view n, double& v) override { Plain(n, v); }
    void Visit(std::string_view n, std::string& v) override { Plain(n, v); }
    void Visit(std::string_view n, glm::vec2& v) override { Plain(n, v); }
    void Visit(std::string_view n, glm::vec3& v) override { Plain(n, v); }
    void Visit(std::string_view n, glm::vec4& v) override { Plain(n, v); }
    void Visit(std::string_view n, glm::quat& v) override { Plain(n, v); }
    void Visit(std::string_view n, Colour& v) override { Plain(n, v); }
    void VisitEnum(std::string_view n, EnumAccess& v) override
    {
        ValueText t;
        t.VisitEnum(n, v);
        Line(n, t.text);
    }
    void VisitRecord(std::string_view n, RecordAccess& v) override
    {
        ValueText t;
        t.VisitRecord(n, v);
        Line(n, t.text);
    }

    void Visit(std::string_view n, AssetPath& v) override
    {
        // An unset path stays a text line, so the field is still listed; a set one leaves the text
        // and appears only among the children.
        if (v.Empty()) {
            Line(n, "");
            return;
        }
        _out.children.push_back(AssetChild(std::string(n) + "=", v.path));
    }

    void VisitRef(std::string_view n, RefAccess& v) override
    {
        // RefChild returns null for an unset reference, which then gets a line with nothing after
        // the "=".
        if (auto child = RefChild(std::string(n) + "=", v))
            _out.children.push_back(std::move(child));
        else
            Line(n, "");
    }

    void VisitList(std::string_view n, ListAccess& v) override
    {
        const std::string type = v.ElementTypeName();
        const std::size_t size = v.Size();
        const std::string name(n);
        // Lists of engine objects get entries in place of text. The elements go into arrays under
        // the field's name, and the child ArrayEntity is given that same name with the component,
        // so the name ties the two together.
        if (v.ElementsAreObjects()) {
            ElementCollector elements(*this, name);
            for (std::size_t i = 0; i < size; ++i)
                v.VisitElement(i, elements, std::to_string(i));
            _out.arrays[name] = std::move(elements.entries);
            // The size counts unset slots, which yield no entry: three slots with the middle one
            // unset show as [3] but hold two entries, labelled [0] and [2].
            _out.children.push_back(std::make_shared<Inspector::ArrayEntity>(
                name + "=" + type + "[" + std::to_string(size) + "]", _engine, _component, name));
            return;
        }
        if (size == 0) {
            _out.text += name + "=" + type + "[0]\n";
            return;
        }
        // For a list "hp" of 4 and 7 this writes "hp=", the type and "[2]{", then "  [0]=4," and "
        // [1]=7," on lines of their own, then "}".
        _out.text += name + "=" + type + "[" + std::to_string(size) + "]{\n";
        for (std::size_t i = 0; i < size; ++i) {
            ValueText t;
            v.VisitElement(i, t, std::to_string(i));
            _out.text += "  [" + std::to_string(i) + "]=" + t.text + ",\n";
        }
        _out.text += "}\n";
    }

private:
    // Visits the elements of a list of engine objects: an entry per set element.
    class ElementCollector final : public FieldVisitor {
    public:
        // Borrows the owner for its AssetChild and RefChild, so elements get the same entries as
        // single fields; it is a local of VisitList and can't outlive the owner.
        ElementCollector(ListingVisitor& owner, std::string prefix) : _owner(owner), _prefix(std::move(prefix)) {}
        std::vector<std::shared_ptr<Inspector::IEntity>> entries;

        void Visit(std::string_view, bool&) override {}
        void Visit(std::string_view, std::int32_t&) override {}
        void Visit(std::string_view, std::int64_t&) override {}
        void Visit(std::string_view, float&) override {}
        void Visit(std::string_view, double&) override {}
        void Visit(std::string_view, std::string&) override {}
        void Visit(std::string_view, glm::vec2&) override {}
        void Visit(std::string_view, glm::vec3&) override {}
        void Visit(std::string_view, glm::vec4&) override {}
        void Visit(std::string_view, glm::quat&) override {}
        void Visit(std::string_view, Colour&) override {}
        void VisitEnum(std::string_view, EnumAccess&) override {}
        void VisitList(std::string_view, ListAccess&) override {}
        void VisitRecord(std::string_view, RecordAccess&) override {}
        void Visit(std::string_view index, AssetPath& v) override
        {
            if (!v.Empty())
                entries.push_back(_owner.AssetChild(Prefix(index), v.path));
        }
        void VisitRef(std::string_view index, RefAccess& v) override
        {
            if (auto child = _owner.RefChild(Prefix(index), v))
                entries.push_back(std::move(child));
        }

    private:
        // VisitElement is given the index as the name, so element 2 of "cards" is labelled
        // "cards[2]=".
        std::string Prefix(std::string_view index) const { return _prefix + "[" + std::string(index) + "]="; }
        ListingVisitor& _owner;
        std::string _prefix;
    };

    template <class T>
    void Plain(std::string_view n, T& v)
    {
        ValueText t;
        t.Visit(n, v);
        Line(n, t.text);
    }
    void Line(std::string_view n, const std::string& value) { _out.text += std::string(n) + "=" + value + "\n"; }

    // An entry for an asset path: a template's tree marked "(prefab)", or the asset itself.
    std::shared_ptr<Inspector::IEntity> AssetChild(const std::string& label, const std::string& path)
    {
        if (IsPrefabPath(path)) {
            std::shared_ptr<const Prefab> prefab = _engine.Prefabs().Load(path);
            // Only the first root is used. A template that did not load or has no roots gives null
            // here, and the entry is then made with its label but without a template.
            const Prefab::Node* root = prefab && !prefab->Roots().empty() ? &prefab->Roots().front() : nullptr;
            // root points into the template, so the shared pointer goes along with it and can keep
            // the template alive.
            return std::make_shared<Inspector::PrefabNodeEntity>(label + "(prefab) " + path, root ? prefab : nullptr,
                                                                 root);
        }
        return std::make_shared<Inspector::AssetEntity>(label + path, _engine, path);
    }

    // An entry for a set reference: the object's tree, or the component; null when unset.
    std::shared_ptr<Inspector::IEntity> RefChild(const std::string& label, RefAccess& v)
    {
        if (Component* c = v.CurrentComponent())
            return std::make_shared<Inspector::ObjectEntity>(label + ValueText::ObjectText(*c), *c);
        SceneObject* o = v.CurrentObject();
        if (!o)
            return nullptr;
        // The || binds before the ?:, so an object in a loaded scene or in the kept scene goes
        // unmarked; the kept scene is recognised by its address. An object in neither is taken for
        // part of a template.
        const std::string marker = o->GetScene().IsLoaded() || &o->GetScene() == &_engine.Scenes().KeptScene() ? "" : "(prefab) ";
        return std::make_shared<Inspector::SceneObjectTreeEntity>(label + marker + o->Name(), *o);
    }

    Engine& _engine;
    Component& _component;
    FieldListing& _out;
};

} // namespace

FieldListing FieldListing::Of(Component& component, Engine& engine)
{
    FieldListing out;
    ListingVisitor visitor(engine, component, out);
    component.VisitFields(visitor);
    // Lines end with a newline each, so the last one is taken off here. The empty test comes first
    // because back() needs a character, and a component whose fields all became children, or that
    // has none, leaves no text.
    if (!out.text.empty() && out.text.back() == '\n')
        out.text.pop_back();
    return out;
}

} // namespace qel
