import type { Clip } from '../../document/clip';

/** The base when no part has it, else the base with the first free number from 2 up. */
export function freePartName(clips: readonly Clip[], base: string): string {
  const taken = new Set(clips.map((clip) => clip.name));
  if (!taken.has(base)) return base;
  let number = 2;
  while (taken.has(`${base} ${number}`)) number++;
  return `${base} ${number}`;
}

/**
 * The name a new part takes: a free form of the default base when none is
 * sent, else the sent name trimmed (anything but text counts as empty). A
 * taken name is refused, never changed; the part being renamed may keep its own.
 */
export function checkPartName(
  clips: readonly Clip[],
  value: unknown,
  defaultBase: string,
  ownId?: string,
): { name: string } | string {
  if (value === undefined) return { name: freePartName(clips, defaultBase) };
  const name = typeof value === 'string' ? value.trim() : '';
  if (name === '') return 'part name must not be empty';
  if (clips.some((clip) => clip.id !== ownId && clip.name === name)) return `duplicate part name: ${name}`;
  return { name };
}
