#!/usr/bin/env python3
"""A simulated LX200 hand controller on a pseudo-terminal, for trying the
program's telescope control by hand. Prints the terminal's /dev/pts path;
point the program at it with NELVORA_COM1=<path>.

  lx200_sim.py [--ra HH:MM:SS] [--dec +DD:MM:SS] [--silent-after SECONDS]

SIGUSR1 toggles silence (the controller stops answering, as when its cable
is pulled). Each command and reply is logged on standard error.
"""
import argparse, os, pty, select, signal, sys, time, tty

def hms(text):
    sign = -1 if text.startswith('-') else 1
    parts = [float(p) for p in text.lstrip('+-').split(':')]
    while len(parts) < 3:
        parts.append(0.0)
    return sign * (parts[0] + parts[1] / 60 + parts[2] / 3600)

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--ra', default='05:35:17')
    ap.add_argument('--dec', default='-05:23:28')
    ap.add_argument('--silent-after', type=float, default=0)
    args = ap.parse_args()
    state = {'ra': hms(args.ra), 'dec': hms(args.dec), 'tra': 0.0, 'tdec': 0.0,
             'high': False, 'silent': False}

    def toggle(*_):
        state['silent'] = not state['silent']
        print('silent' if state['silent'] else 'answering', file=sys.stderr, flush=True)
    signal.signal(signal.SIGUSR1, toggle)

    master, slave = pty.openpty()
    tty.setraw(slave)
    print(os.ttyname(slave), flush=True)
    start = time.time()
    buf = b''

    def fmt_ra():
        s = round(state['ra'] * 3600) % 86400
        if state['high']:
            return '%02d:%02d:%02d#' % (s // 3600, s // 60 % 60, s % 60)
        return '%02d:%02d.%d#' % (s // 3600, s // 60 % 60, s % 60 // 6)

    def fmt_dec():
        d = state['dec']
        sign = '-' if d < 0 else '+'
        s = round(abs(d) * 3600)
        if state['high']:
            return '%s%02d\xdf%02d:%02d#' % (sign, s // 3600, s // 60 % 60, s % 60)
        return '%s%02d\xdf%02d#' % (sign, s // 3600, s // 60 % 60)

    def answer(cmd):
        if cmd == 'GR': return fmt_ra()
        if cmd == 'GD': return fmt_dec()
        if cmd.startswith('Sr'):
            state['tra'] = hms(cmd[2:])
            return '1'
        if cmd.startswith('Sd'):
            state['tdec'] = hms(cmd[2:].replace('\xdf', ':').replace('*', ':').replace("'", ':'))
            return '1'
        if cmd == 'MS':
            state['ra'], state['dec'] = state['tra'], state['tdec']
            return '0'
        if cmd == 'CM':
            state['ra'], state['dec'] = state['tra'], state['tdec']
            return 'Coordinates matched.        #'
        if cmd == 'P':
            state['high'] = not state['high']
            return 'HIGH PRECISION' if state['high'] else 'LOW PRECISION'
        if cmd.startswith('SC'):
            return '1Updating        planetary data#                              #'
        if cmd.startswith('S'): return '1'
        return ''

    while True:
        r, _, _ = select.select([master], [], [], 0.5)
        if args.silent_after and time.time() - start > args.silent_after:
            state['silent'] = True
        if not r:
            continue
        try:
            data = os.read(master, 1024)
        except OSError:
            continue
        buf += data
        while b'#' in buf:
            head, _, buf = buf.partition(b'#')
            text = head.decode('latin-1')
            if not text.startswith(':'):
                continue
            cmd = text[1:]
            reply = '' if state['silent'] else answer(cmd)
            print('%s -> %s' % (cmd, reply or '(nothing)'), file=sys.stderr, flush=True)
            if reply:
                os.write(master, reply.encode('latin-1'))

if __name__ == '__main__':
    main()
