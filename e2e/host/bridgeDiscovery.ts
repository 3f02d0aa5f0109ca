import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

/** The bridge's discovery file as the editor publishes it. */
export interface Discovery {
  pid: number;
  port: number;
  token: string;
}

export const discoveryPath = (home: string) => join(home, '.uloeditor', 'bridge.json');

/** The bridge publishes itself shortly after the window shows. */
export async function discoveryOf(home: string): Promise<{ text: string; discovery: Discovery }> {
  const path = discoveryPath(home);
  for (let attempt = 0; attempt < 100 && !existsSync(path); attempt++) await new Promise((r) => setTimeout(r, 100));
  const text = readFileSync(path, 'utf8');
  return { text, discovery: JSON.parse(text) as Discovery };
}
