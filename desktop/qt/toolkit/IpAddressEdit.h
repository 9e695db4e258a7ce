#pragma once

#include <array>
#include <cstdint>

#include <QFrame>

class QLineEdit;

namespace fernwick {

// The IPv4 address control: four numbers from 0 to 255 in one field. A third
// digit, or '.' after a digit, moves on to the next number; the arrow keys and
// Backspace cross from one number into the next at their edges. The control
// is one tab stop.
class IpAddressEdit : public QFrame {
    Q_OBJECT

  public:
    explicit IpAddressEdit(QWidget* parent = nullptr);

    // The four numbers as one value, the leftmost number in the most
    // significant byte; an empty number counts as 0.
    std::uint32_t Address() const;
    void SetAddress(std::uint32_t address);

    // The field of the number at `index`, 0 for the leftmost.
    QLineEdit& Number(std::size_t index) const { return *m_numbers.at(index); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void MoveTo(std::size_t index, int cursor);

    std::array<QLineEdit*, 4> m_numbers{};
};

}  // namespace fernwick
