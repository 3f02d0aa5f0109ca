/*
 * Something on the X clipboard, put there by another program as a user's copy would: a helper
 * process owns the clipboard and answers each offered type with its bytes until it is released.
 */
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { scratchFolder } from './uloeditor';

export interface HeldClipboard {
  release(): Promise<void>;
}

/** Owns the clipboard, offering each type (a MIME type or an X target such as UTF8_STRING) its bytes. */
export async function holdClipboard(offers: Record<string, Uint8Array | string>): Promise<HeldClipboard> {
  const folder = scratchFolder();
  const args = Object.entries(offers).map(([target, bytes], index) => {
    const path = join(folder, `clipboard-offer-${index}`);
    writeFileSync(path, bytes);
    return `${target}=${path}`;
  });
  const owner = spawn('/usr/bin/python3', [join(import.meta.dirname, 'holdClipboard.py'), ...args], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const exited = once(owner, 'exit');
  let output = '';
  owner.stdout.setEncoding('utf8');
  const ready = new Promise<void>((resolve, reject) => {
    owner.stdout.on('data', (chunk: string) => {
      output += chunk;
      if (output.includes('ready')) resolve();
    });
    void exited.then(() => reject(new Error('the clipboard owner ended before it took the clipboard')));
  });
  await ready;
  return {
    async release() {
      if (owner.exitCode === null && owner.signalCode === null) owner.kill();
      await exited;
    },
  };
}
