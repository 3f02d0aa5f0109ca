const opening = "You are embedded in Ulo Editor's agent panel.";
const closing =
  "Use only the uloeditor MCP tools. Call the ulo_describe tool first to aim; every change lands live in the user's editor and is undoable.";

/** The instructions a Codex thread starts with; a conversation opened from a tab aims at that tab's document. */
export function codexDeveloperInstructions(documentId: string | null): string {
  if (documentId === null) return `${opening} ${closing}`;
  return (
    `${opening} The user is chatting from the document tab with documentId "${documentId}" ` +
    `— treat it as the default target. ${closing}`
  );
}
