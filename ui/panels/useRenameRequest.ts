import { useState } from 'react';

/**
 * Which row's name field is open. Besides the row's own gestures, the root can ask for one by id
 * (a slice or selection just made is named right away): the field opens once that row is listed.
 */
export function useRenameRequest(requestedId: string | null, isListed: (id: string) => boolean) {
  const [renaming, setRenaming] = useState<string | null>(null);
  const [handledRequest, setHandledRequest] = useState<string | null>(null);
  if (requestedId !== handledRequest && (requestedId === null || isListed(requestedId))) {
    setHandledRequest(requestedId);
    if (requestedId !== null) setRenaming(requestedId);
  }
  return [renaming, setRenaming] as const;
}
