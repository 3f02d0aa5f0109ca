// Families in order of preference: an id that names two of them is shown as the first one listed.
const families = ['fable', 'opus', 'sonnet', 'haiku'];

/** A short name for a model id, such as "Fable 5" for "claude-fable-5"; unknown ids stay as they are. */
export function modelDisplayName(id: string): string {
  const lowered = id.toLowerCase();
  const family = families.find((word) => lowered.includes(word));
  if (family === undefined) return id;
  const familyName = family[0].toUpperCase() + family.slice(1);
  // Version numbers only: a date of eight digits in the id is no part of the short name.
  const version = lowered
    .split(/[^0-9]+/)
    .filter((piece) => piece.length >= 1 && piece.length <= 7)
    .join('.');
  return version === '' ? familyName : `${familyName} ${version}`;
}
