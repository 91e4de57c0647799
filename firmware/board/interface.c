/*
 * Board side of the one-byte interface protocol, for the Arduino Uno R3
 * (ATmega328P, 16 MHz). The board behaves like the older school interface it
 * replaces: every command is one byte, answers are one byte.
 *
 *   13        identification: answer 3
 *   60 / 48   analog input A (channel 0): 10-bit reading shifted right by 2
 *   58 / 49   analog input B (channel 1), the same way
 *   211       digital inputs: bit i is 1 when input i reads high
 *   81 x      digital outputs: output i takes bit i of x
 *   64 x      pulse-width duty x on pin 10 (0 constantly low, 255 constantly high)
 *
 * Uno pins: outputs 0..7 on pins 10, 11, 12, 13, 16, 17, 18, 19 (PB2..PB5,
 * PC2..PC5); inputs 0..7 on pins 2..9 (PD2..PD7, PB0, PB1) with pull-ups, so an
 * open input reads 1. Serial line: 9600 baud, 8N1.
 */
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>
#include <stdint.h>
#include <util/delay.h>

enum {
  CMD_IDENTIFY = 13,
  CMD_ANALOG_A = 60,
  CMD_ANALOG_A_ALT = 48,
  CMD_ANALOG_B = 58,
  CMD_ANALOG_B_ALT = 49,
  CMD_DIGITAL_IN = 211,
  CMD_DIGITAL_OUT = 81,
  CMD_PWM = 64,
  IDENTIFICATION = 3,
};

#define BAUD_DIVISOR (F_CPU / 8 / 9600 - 1) /* double-speed mode: 207, 0.2 % off */
#define OUTPUTS_ON_B 0x3C                   /* PB2..PB5: outputs 0..3 */
#define OUTPUTS_ON_C 0x3C                   /* PC2..PC5: outputs 4..7 */
#define INPUTS_ON_D 0xFC                    /* PD2..PD7: inputs 0..5 */
#define INPUTS_ON_B 0x03                    /* PB0, PB1: inputs 6, 7 */
#define PWM_PIN (1 << PB2)                  /* pin 10, OC1B */
#define DATA_BYTE_WAIT_MS 50

/* ---- serial line: received bytes are kept by the interrupt, so none is lost
 * while the main loop waits ---------------------------------------------------- */

static volatile uint8_t rx_buffer[64];
static volatile uint8_t rx_head, rx_tail;

ISR(USART_RX_vect) {
  uint8_t byte = UDR0;
  uint8_t next = (uint8_t)((rx_head + 1) % sizeof rx_buffer);
  if (next != rx_tail) { /* a full buffer drops the byte, like a real UART overrun */
    rx_buffer[rx_head] = byte;
    rx_head = next;
  }
}

static void serial_init(void) {
  UBRR0 = BAUD_DIVISOR;
  UCSR0A = 1 << U2X0;
  UCSR0C = (1 << UCSZ01) | (1 << UCSZ00); /* 8 data bits, no parity, 1 stop bit */
  UCSR0B = (1 << RXEN0) | (1 << TXEN0) | (1 << RXCIE0);
}

static uint8_t serial_available(void) {
  return rx_head != rx_tail;
}

/* Between commands the core idles: the serial line, the converter and the timer of
 * the pulse width keep running, and a received byte wakes it within a few cycles.
 * Interrupts stay off from the last look at the buffer until the sleep instruction,
 * so a byte arriving in between cannot be slept over. */
static void idle_until_interrupt(void) {
  cli();
  if (!serial_available()) {
    sleep_enable();
    sei(); /* takes effect after the next instruction: the sleep itself */
    sleep_cpu();
    sleep_disable();
  }
  sei();
}

static uint8_t serial_read(void) {
  uint8_t byte = rx_buffer[rx_tail];
  rx_tail = (uint8_t)((rx_tail + 1) % sizeof rx_buffer);
  return byte;
}

static void serial_write(uint8_t byte) {
  while (!(UCSR0A & (1 << UDRE0))) {
  }
  UDR0 = byte;
}

/* The data byte of a two-byte command is normally there already; a host that
 * never sends it must not hang the board, so the wait is bounded. */
static int serial_read_data_byte(void) {
  for (uint8_t ms = 0; ms < DATA_BYTE_WAIT_MS && !serial_available(); ++ms) _delay_ms(1);
  return serial_available() ? serial_read() : -1;
}

/* ---- analog inputs ------------------------------------------------------------ */

/* One conversion takes 13 ADC clocks at 125 kHz, about 0.1 ms. */
static uint16_t analog_convert(void) {
  ADCSRA |= 1 << ADSC;
  while (ADCSRA & (1 << ADSC)) {
  }
  return ADC;
}

/* After a new reference or a new channel the sample-and-hold capacitor still holds
 * the other voltage and charges slowly through a sensor of high resistance; the first
 * conversion may be off, so it is taken and thrown away. Reading the same input again
 * needs no such conversion. */
static void analog_select(uint8_t channel) {
  uint8_t mux = (uint8_t)((1 << REFS0) | channel); /* AVcc reference */
  if (ADMUX == mux) return;
  ADMUX = mux;
  (void)analog_convert();
}

static void analog_init(void) {
  ADCSRA = (1 << ADEN) | (1 << ADPS2) | (1 << ADPS1) | (1 << ADPS0); /* 125 kHz */
  analog_select(0); /* the reset value of ADMUX is the external reference */
}

static uint8_t analog_read(uint8_t channel) {
  analog_select(channel);
  return (uint8_t)(analog_convert() >> 2);
}

/* ---- digital inputs and outputs ----------------------------------------------- */

static void digital_init(void) {
  DDRB |= OUTPUTS_ON_B;
  DDRC |= OUTPUTS_ON_C;
  DDRD &= (uint8_t)~INPUTS_ON_D;
  DDRB &= (uint8_t)~INPUTS_ON_B;
  PORTD |= INPUTS_ON_D; /* pull-ups: an open input reads 1 */
  PORTB |= INPUTS_ON_B;
}

static uint8_t digital_read(void) {
  return (uint8_t)(((PIND & INPUTS_ON_D) >> 2) | ((PINB & INPUTS_ON_B) << 6));
}

static void pwm_off(void) {
  TCCR1A &= (uint8_t) ~(1 << COM1B1);
}

static void digital_write(uint8_t value) {
  pwm_off(); /* output 0 shares pin 10 with the pulse width: switching it wins */
  PORTB = (uint8_t)((PORTB & ~OUTPUTS_ON_B) | ((value & 0x0F) << 2));
  PORTC = (uint8_t)((PORTC & ~OUTPUTS_ON_C) | ((value & 0xF0) >> 2));
}

/* ---- pulse width on pin 10: Timer 1, 8-bit phase-correct, about 490 Hz --------- */

static void pwm_init(void) {
  TCCR1A = 1 << WGM10;
  TCCR1B = (1 << CS11) | (1 << CS10); /* clock / 64 */
}

static void pwm_write(uint8_t duty) {
  /* The extremes are plain levels: the timer cannot give a clean 0 % or 100 %. */
  if (duty == 0 || duty == 255) {
    pwm_off();
    if (duty)
      PORTB |= PWM_PIN;
    else
      PORTB &= (uint8_t)~PWM_PIN;
    return;
  }
  OCR1B = duty;
  TCCR1A |= 1 << COM1B1;
}

/* ---- commands ----------------------------------------------------------------- */

static void execute(uint8_t command) {
  int data;
  switch (command) {
    case CMD_IDENTIFY:
      serial_write(IDENTIFICATION);
      _delay_ms(2);
      break;
    case CMD_ANALOG_A:
    case CMD_ANALOG_A_ALT:
      serial_write(analog_read(0));
      break;
    case CMD_ANALOG_B:
    case CMD_ANALOG_B_ALT:
      serial_write(analog_read(1));
      break;
    case CMD_DIGITAL_IN:
      serial_write(digital_read());
      break;
    case CMD_DIGITAL_OUT:
      if ((data = serial_read_data_byte()) >= 0) digital_write((uint8_t)data);
      break;
    case CMD_PWM:
      if ((data = serial_read_data_byte()) >= 0) pwm_write((uint8_t)data);
      break;
    default:
      break;
  }
}

int main(void) {
  serial_init();
  analog_init();
  digital_init();
  pwm_init();
  set_sleep_mode(SLEEP_MODE_IDLE);
  sei();
  /* A command is served the moment it arrives: the host reads the answer 5 ms after
   * sending, and the command and its answer take 2 ms of that on the line. */
  for (;;) {
    if (serial_available())
      execute(serial_read());
    else
      idle_until_interrupt();
  }
}
