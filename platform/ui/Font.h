#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::ui {

// A font object shared by a control and its children. Every property change notifies the
// observers, so everything that holds the object sees the change at once.
class Font {
  public:
    using Observer = std::function<void(Font&, const std::string& property)>;

    const std::string& Name() const { return name_; }
    double Size() const { return size_; }
    bool Bold() const { return weight_ >= kBoldWeight; }
    bool Italic() const { return italic_; }
    bool Underline() const { return underline_; }
    bool Strikethrough() const { return strikethrough_; }
    int Weight() const { return weight_; }
    int Charset() const { return charset_; }

    void SetName(const std::string& name);
    void SetSize(double size);
    void SetBold(bool bold);
    void SetItalic(bool italic);
    void SetUnderline(bool underline);
    void SetStrikethrough(bool strikethrough);
    void SetWeight(int weight);
    void SetCharset(int charset);

    // Copies Charset, Italic, Name, Size, Strikethrough, Underline and Weight, in that order.
    void CopyFrom(const Font& other);
    // Sets a property by its name (Name, Size, Bold, Italic, Underline, Strikethrough, Weight,
    // Charset; case-insensitive) from text. An unknown name or a bad value throws PlatformError.
    void SetProperty(const std::string& property, const std::string& value);

    // Returns an id for RemoveObserver.
    int AddObserver(Observer observer);
    void RemoveObserver(int id);

    static constexpr int kBoldWeight = 700;
    static constexpr int kNormalWeight = 400;

  private:
    void Changed(const std::string& property);

    std::string name_ = "MS Sans Serif";
    double size_ = 8.25;
    bool italic_ = false;
    bool underline_ = false;
    bool strikethrough_ = false;
    int weight_ = kNormalWeight;
    int charset_ = 0;
    int nextObserverId_ = 1;
    std::vector<std::pair<int, Observer>> observers_;
};

}  // namespace platform::ui
