// SPDX-License-Identifier: MIT
// Filters the application's own records, a std::vector of structs, by a condition a user
// typed: no table, no copy. The program is compiled once against the names of the struct's
// members and run once per element.
//
//   filter_structs [CONDITION]

#include <quor/quor.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Order {
  int number;
  std::string customer;
  double amount;
};

// The names a condition may use, and where their values come from: the current element.
class OrderFields : public quor::Bindings {
 public:
  explicit OrderFields(const std::vector<Order>& orders) : orders_(orders) {}
  size_t current = 0;

  int FieldSlot(const std::string& name) override {
    static const char* const kNames[] = {"Number", "Customer", "Amount"};
    for (int slot = 0; slot < 3; ++slot)
      if (Same(name, kNames[slot])) return slot;
    return -1;  // the compiler reports the unknown name
  }

  const quor::Variant& FieldValue(int slot, quor::Variant& scratch) const override {
    const Order& order = orders_[current];
    switch (slot) {
      case 0: scratch = quor::Variant::FromInteger(order.number); break;
      case 1: scratch = quor::Variant::FromText(order.customer); break;
      default: scratch = quor::Variant::FromReal(order.amount); break;
    }
    return scratch;
  }

 private:
  // Names compare without regard to ASCII case, as in the rest of the language.
  static bool Same(const std::string& a, const char* b) {
    const std::string other(b);
    if (a.size() != other.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) !=
          std::tolower(static_cast<unsigned char>(other[i])))
        return false;
    return true;
  }

  const std::vector<Order>& orders_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Order> orders = {{1001, "Ceres Mining", 250.0},
                                     {1002, "Pallas & Sons", 80.5},
                                     {1003, "Juno Freight", 1200.0},
                                     {1004, "Vesta Foods", 99.99},
                                     {1005, "Ceres Mining", 40.0}};
  const std::string condition =
      argc > 1 ? argv[1] : "Amount >= 100 or Pos('Ceres', Customer) > 0";
  OrderFields fields(orders);
  try {
    const quor::Program program = quor::CompileFor(condition, fields);
    quor::Frame frame;  // one run at a time; another thread would use a frame of its own
    frame.source = &fields;
    int matches = 0;
    for (fields.current = 0; fields.current < orders.size(); ++fields.current) {
      quor::Variant result;
      quor::Run(program, frame, result, false);
      if (!result.AsLogical()) continue;
      const Order& order = orders[fields.current];
      std::printf("%d %s %.2f\n", order.number, order.customer.c_str(), order.amount);
      ++matches;
    }
    std::printf("%d of %zu orders where %s\n", matches, orders.size(), condition.c_str());
    return 0;
  } catch (const quor::Exception& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
}
