#pragma once
// The Printer channel: printer port 1. Every byte's status is tested at once; the print head's
// column is the channel's own, and a printer line end is a carriage return and a line feed.

#include "console/channel.h"
#include "machine/machine.h"

namespace console {

class Printer final : public Channel {
public:
    explicit Printer(machine::Machine& machine) : machine_(machine) {}

    void new_line(const Where& where = Where::current()) override;
    // What was printed since the last job end makes one job; a job the printer could not
    // complete fails here as a byte it could not take would.
    void end_job(const Where& where);

private:
    int column() const override { return column_; }
    void put(unsigned char ch, const Where& where) override;
    void honour_break() override;
    void send(unsigned char byte, const Where& where);
    void report(const machine::PrinterStatus& status, const Where& where);

    machine::Machine& machine_;
    int column_ = 1;
};

}   // namespace console
